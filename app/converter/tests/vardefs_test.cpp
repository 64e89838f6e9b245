/*
 * Checks how a stage's variables become Symbol lines bound to free word registers, and which names
 * count as registers themselves. The fixture starts a conversion for one model and read() feeds a
 * variable list through the reader and then the symbol writer. Tests compare the written lines,
 * the marks of used bytes and words, and the error messages. Register marks last until
 * VarDefs_Init, so a test that needs a fresh allocation calls it again.
 */
#include "converter/vardefs.h"

#include "generator_fixture.h"

namespace {

using namespace VarDefs;

// Pads the name so that the equals sign lands at index 31: "Symbol score" has 12 characters and
// gets 19 blanks. A longer head gets none.
QString symbolLine(const QString& name, const QString& reg) {
  const QString head = "Symbol " + name;
  return head + QString(qMax(0, 31 - int(head.size())), ' ') + "= " + reg;
}

class VarDefsTest : public GeneratorTest {
protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    startConversion("KOBRIX-3W");
    VarDefs_Init();
  }

  // Reads a stage's variable list (its objects, without the brackets) and
  // writes the Symbol lines.
  void read(const QByteArray& objects) {
    // The added bracket closes the list; the reader must stop on it and leave it as the current
    // token. After an error no symbols are written.
    tokens(objects + "\n]");
    VarDefs::VarDefs();
    if (!Token::abort) {
      EXPECT_EQ(Token::w, "]");
      VarDefs_CreateSymbols();
    }
  }
  static QByteArray var(const char* name) {
    // The comma may also follow the last object, since the tokenizer skips commas.
    return QByteArray("{ \"name\": \"") + name + "\", \"value\": 0, \"isPersistent\": false },\n";
  }
};

TEST_F(VarDefsTest, RegisterNames) {
  struct Case {
    const char* name;
    bool reg;
  };
  const Case cases[] = {
      {"b5", true},
      {"B12", true},
      {"w0", true},
      {"W13", true},
      {"bit17", true},
      {"BIT3", true},
      {"bit", false},
      {"bits", false},
      {"b", false},
      {"w", false},
      {"bit1.5", false},
      {"w1.0", false},
      {"score", false},
      {"x1", false},
      // the 3W's registers: b0 to b27, w0 to w13, bit0 to bit31
      {"b27", true},
      {"w13", true},
      {"bit31", true},
      {"b28", false},
      {"w14", false},
      {"bit32", false},
      {"b1023", false},
      {"w2000000000", false},
      {"b99999999999", false},
      {"w-1", false},
      {"bit-8", false},
      {"", false},
  };
  // A register name comes back in its own spelling, any other name as an empty string.
  for (const auto& c : cases)
    EXPECT_EQ(KobrixVarName(c.name), c.reg ? QString(c.name) : QString()) << c.name;
}

// b5 is the upper byte of w2, so that word is marked as used, while w0 and w1 stay free for the
// two plain names. The register itself gets no Symbol line.
TEST_F(VarDefsTest, RegistersAreKeptAndTheRestGetFreeWords) {
  read(var("score") + var("b5") + var("time"));
  // time is a predefined name of the W series, so it is written as v_time
  EXPECT_EQ(lines(), (QStringList{"", symbolLine("score", "w0"), symbolLine("v_time", "w1") + " ; time"}));
  EXPECT_EQ(lines()[1].indexOf('='), 31);  // column 32
  EXPECT_TRUE(bVarUsed.value(5));
  EXPECT_TRUE(wVarUsed.value(2));
}

// w0 covers b0 and b1, so speed gets w1. Bit 17 lies in byte 2 (17 / 8), which belongs to w1, so x
// gets w0 and y skips to w2.
TEST_F(VarDefsTest, WordsAndBitsBlockWhatTheyOverlap) {
  read(var("w0") + var("speed"));
  EXPECT_EQ(lines(), (QStringList{"", symbolLine("speed", "w1")}));
  EXPECT_TRUE(bVarUsed.value(0));
  EXPECT_TRUE(bVarUsed.value(1));
  Converter_Utility::Reset();
  VarDefs_Init();
  read(var("bit17") + var("x") + var("y"));
  EXPECT_EQ(lines(), (QStringList{"", symbolLine("x", "w0"), symbolLine("y", "w2")}));
  EXPECT_TRUE(bVarUsed.value(2));
}

TEST_F(VarDefsTest, TheStagesOrderDecidesLinesAndRegisters) {
  read(var("zeta") + var("alpha") + var("mid"));
  EXPECT_EQ(lines(), (QStringList{"", symbolLine("zeta", "w0"), symbolLine("alpha", "w1"),
                                  symbolLine("mid", "w2")}));
}

// A list of registers alone writes nothing either, not even the empty line that precedes the
// symbols.
TEST_F(VarDefsTest, NoVariablesNoLines) {
  read("");
  EXPECT_TRUE(lines().isEmpty());
  read(var("b3") + var("w4"));
  EXPECT_TRUE(lines().isEmpty());
}

TEST_F(VarDefsTest, LongNamesPassTheTabStop) {
  // 7 characters of "Symbol " and 25 of the name make 32, one past the column, so the equals sign
  // follows directly.
  const char* longName = "a_rather_long_name_of_25c";
  read(var(longName));
  EXPECT_EQ(lines(), (QStringList{"", QStringLiteral("Symbol ") + longName + "= w0"}));
}

// A register the model lacks is a plain name, which the compiler would still
// take for a register: it is written under a derived name.
TEST_F(VarDefsTest, RegistersTheModelLacksArePlainNames) {
  read(var("w2000000000") + var("b99999999999") + var("b28"));
  EXPECT_EQ(lines(), (QStringList{"", symbolLine("v_w2000000000", "w0") + " ; w2000000000",
                                  symbolLine("v_b99999999999", "w1") + " ; b99999999999",
                                  symbolLine("v_b28", "w2") + " ; b28"}));
  // Three words cover six bytes. The huge numbers in the names must not be used as indexes, or
  // these lists would grow to match them.
  EXPECT_LE(bVarUsed.size(), 6);
  EXPECT_LE(wVarUsed.size(), 3);
}

TEST_F(VarDefsTest, AVariableDefinedTwiceIsRefused) {
  read(var("score") + var("score"));
  EXPECT_EQ(messages(), QStringList{"Duplicate variable definition\n\nscore during VarDefs "});
  EXPECT_EQ(dSymbols.size(), 1);
}

// The variable between the two shows that a name is compared with all earlier ones, not just its
// neighbour.
TEST_F(VarDefsTest, NamesThatDifferOnlyInCaseAreRefused) {
  read(var("Score") + var("time") + var("score"));
  EXPECT_EQ(messages(), QStringList{"Variables Score and score differ only in the case of their "
                                    "letters\n\nscore during VarDefs "});
  EXPECT_TRUE(Token::abort);
}

TEST_F(VarDefsTest, OnlyTheNameKeyCountsAndKeysIgnoreCase) {
  read("{ \"value\": \"x\", \"NAME\": \"level\", \"isPersistent\": true, \"other\": 3 }");
  EXPECT_EQ(lines(), (QStringList{"", symbolLine("level", "w0")}));
}

TEST_F(VarDefsTest, MalformedObjectsReportWhatWasExpected) {
  read("{ \"name\" \"x\" }");
  EXPECT_EQ(messages(), QStringList{": expected\n\n\"x\" during VarDefs "});
  dialogs.shown.clear();
  resetAll();
  VarDefs_Init();
  // read() would append a bracket, which would then be reported as the token found. Here the input
  // ends instead, so the detail before "during" is empty.
  tokens("{ \"name\": \"x\"");
  VarDefs::VarDefs();
  EXPECT_EQ(messages(), QStringList{"} expected\n\n during VarDefs "});
}

}  // namespace
