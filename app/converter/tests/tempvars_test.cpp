/*
 * Checks the pool of numbered temporaries that expressions borrow while lines are being built.
 * TempVar_Find hands out a tag, which UnTab later turns into a name such as s_w2; TempVar_Free and
 * TempVar_Used release or mark the numbers whose tags they find in a text. The pool and its lock
 * are shared state, so each test opens a task or starts a conversion before it takes one.
 */
#include "converter/tempvars.h"

#include "generator_fixture.h"

namespace {

using namespace TempVars;

QString tag(int n) {
  return Converter_Utility::CHR_VARTAG + QString::number(n) + Converter_Utility::CHR_VAREND;
}

using TempVarsTest = GeneratorTest;

// The W series has numbers 1 to 6, the 5T just 0 and 1.
TEST_F(TempVarsTest, AvailableNumbersBySeries) {
  startConversion("KOBRIX-3W");
  for (int n = 0; n < 8; ++n)
    EXPECT_EQ(TempVar_IsAvailable(n), n >= 1 && n <= 6) << n;
  startConversion("KOBRIX-5T");
  for (int n = 0; n < 8; ++n)
    EXPECT_EQ(TempVar_IsAvailable(n), n <= 1) << n;
}

TEST_F(TempVarsTest, TheFirstTakeOnTheWSeriesOpensTheStickySection) {
  inTask("KOBRIX-3W");
  EXPECT_EQ(TempVar_Find("", ""), tag(1));
  EXPECT_TRUE(varLocked);
  EXPECT_EQ(TempVar_Find("", ""), tag(2));
  EXPECT_EQ(lines(), QStringList{"  _Sticky_Task On"});
  EXPECT_EQ(Converter_Utility::UnTab(tag(2)), "s_w2");
}

TEST_F(TempVarsTest, OtherSeriesTakeZeroAndOneWithoutALine) {
  inTask("KOBRIX-5T");
  EXPECT_EQ(TempVar_Find("", ""), tag(0));
  EXPECT_EQ(TempVar_Find("", ""), tag(1));
  EXPECT_TRUE(varLocked);
  EXPECT_TRUE(lines().isEmpty());
}

TEST_F(TempVarsTest, PoolExhaustionIsReportedOnceAndGivesZero) {
  struct Case {
    const char* model;
    int pool;
  };
  for (const Case c : {Case{"KOBRIX-1W", 6}, Case{"KOBRIX-4T", 2}}) {
    // The first model's error leaves Token::abort set, which would fail the check for the second.
    resetAll();
    inTask(c.model);
    for (int k = 0; k < c.pool; ++k)
      TempVar_Find("", "");
    EXPECT_FALSE(Token::abort) << c.model;
    EXPECT_EQ(TempVar_Find("", ""), tag(0)) << c.model;
    EXPECT_EQ(TempVar_Find("", ""), tag(0)) << c.model;
    EXPECT_EQ(messages(), QStringList{"Expression is too complicated to process"}) << c.model;
    dialogs.shown.clear();
  }
}

// Find takes the lowest free number: with 1 and 3 held, freeing 2 brings 2 back, and the next take
// is 4.
TEST_F(TempVarsTest, FreedTemporariesComeBackLowestFirst) {
  inTask("KOBRIX-2W");
  const QString t1 = TempVar_Find("", ""), t2 = TempVar_Find("", ""), t3 = TempVar_Find("", "");
  TempVar_Free(t2);
  EXPECT_EQ(TempVar_Find("", ""), tag(2));
  // Three tags in one text all go; a text without tags changes nothing.
  TempVar_Free("Let x = 1");
  EXPECT_EQ(TempVar_Find("", ""), tag(4));
  TempVar_Free(t1 + " + " + t2 + " * " + t3);
  EXPECT_EQ(TempVar_Find("", ""), tag(1));
  EXPECT_EQ(TempVar_Find("", ""), tag(2));
  EXPECT_EQ(TempVar_Find("", ""), tag(3));
  // Number 4 was not among the tags freed above, so it is passed over.
  EXPECT_EQ(TempVar_Find("", ""), tag(5));
  // Marking takes them again.
  TempVar_Free(tag(1) + tag(5));
  TempVar_Used("x " + tag(5));
  EXPECT_EQ(TempVar_Find("", ""), tag(1));
  EXPECT_EQ(TempVar_Find("", ""), tag(6));
}

TEST_F(TempVarsTest, AnExpressionThatIsATemporaryIsReusedWithoutTheLock) {
  inTask("KOBRIX-3W");
  // The expression starts with the tag, so its result can go back into the same temporary.
  EXPECT_EQ(TempVar_Find(tag(3) + " + 1", ""), tag(3));
  EXPECT_EQ(TempVar_Find("a", tag(4)), tag(4));
  EXPECT_FALSE(varLocked);
  EXPECT_TRUE(lines().isEmpty());
  // A tag further in is not the expression's own temporary.
  EXPECT_EQ(TempVar_Find("a + " + tag(3), ""), tag(1));
  EXPECT_EQ(lines(), QStringList{"  _Sticky_Task On"});
}

TEST_F(TempVarsTest, InitFreesEverythingAndUnlocksSilently) {
  inTask("KOBRIX-3W");
  for (int k = 0; k < 6; ++k)
    TempVar_Find("", "");
  TempVar_Init();
  EXPECT_FALSE(varLocked);
  for (int n = 0; n < 8; ++n)
    EXPECT_EQ(tempVar[n], !TempVar_IsAvailable(n)) << n;
  EXPECT_EQ(lines(), QStringList{"  _Sticky_Task On"});
}

TEST_F(TempVarsTest, TagNumbers) {
  EXPECT_EQ(TempVar_GetNumber(tag(3)), 3);
  // Positions count from one: "a " fills 1 and 2, so the tag starts at 3. Where no tag starts the
  // answer is -1.
  EXPECT_EQ(TempVar_GetNumber(3, "a " + tag(7)), 7);
  EXPECT_EQ(TempVar_GetNumber(""), -1);
  EXPECT_EQ(TempVar_GetNumber(0, tag(3)), -1);
  EXPECT_EQ(TempVar_GetNumber(2, tag(3)), -1);
  EXPECT_EQ(TempVar_GetNumber(9, tag(3)), -1);
  EXPECT_EQ(TempVar_GetNumber(Converter_Utility::CHR_VARTAG), -1);
  // A number that is no temporary marks nothing.
  startConversion("KOBRIX-5T");
  // Such a number must be ignored, not used as an index into tempVar.
  TempVar_Used(tag(123456));
  TempVar_Free(tag(9));
  EXPECT_EQ(TempVar_Find("", ""), tag(0));
}

}  // namespace
