#include "converter/loopvars.h"

#include "generator_fixture.h"

namespace {

using namespace LoopVars;

class LoopVarsTest : public GeneratorTest {
protected:
  void SetUp() override {
    GeneratorTest::SetUp();
    LoopVar_Init();
  }
};

TEST_F(LoopVarsTest, InitHoldsTheRegistersAndFreesTheRest) {
  ASSERT_EQ(loopVar.size(), RAM_SIZE);
  for (int i = 0; i < RAM_SIZE; ++i)
    EXPECT_EQ(loopVar[i], i < 28 ? LOOPVAR_VAR : 0) << i;
  EXPECT_EQ(LoopVarByte_Find(LOOPVAR_TSK), "127");
  LoopVar_Init();
  EXPECT_EQ(LoopVar_Find(1), "126");
  EXPECT_EQ(loopVar[126], 1);
  EXPECT_EQ(loopVar[127], 1);
}

TEST_F(LoopVarsTest, BusyFlagsComeBeforeTheLoops) {
  EXPECT_EQ(LoopVarByte_Find(LOOPVAR_TSK), "127");
  EXPECT_EQ(LoopVar_Find(1), "124");  // 126 shares its pair with the flag
  LoopVar_Init();
  EXPECT_EQ(LoopVarByte_Find(LOOPVAR_TSK), "127");
  EXPECT_EQ(LoopVarByte_Find(LOOPVAR_TSK), "126");
  EXPECT_EQ(LoopVar_Find(1), "124");
}

TEST_F(LoopVarsTest, AReleasedLocationStaysItsOwners) {
  const QString task1 = LoopVar_Find(1);
  EXPECT_EQ(task1, "126");
  LoopVar_Free(1, task1);
  EXPECT_EQ(loopVar[126], -1);
  EXPECT_EQ(loopVar[127], -1);
  EXPECT_EQ(LoopVar_Find(2), "124");  // task 2 cannot take task 1's
  EXPECT_EQ(LoopVar_Find(1), "126");  // task 1 gets its own back
  // Nested loops of one task: the outer one is held, the inner one is new.
  EXPECT_EQ(LoopVar_Find(1), "122");
  // A byte its owner released as part of a pair can be taken by it alone.
  LoopVar_Free(2, "124");
  EXPECT_EQ(LoopVarByte_Find(2), "125");
  EXPECT_EQ(LoopVarByte_Find(3), "121");
}

TEST_F(LoopVarsTest, TheRandomSeedComesBackToItsOwner) {
  const QString seed = LoopVar_Find(LOOPVAR_RND);
  LoopVar_Free(LOOPVAR_RND, seed);
  EXPECT_EQ(LoopVar_Find(1), "124");
  EXPECT_EQ(LoopVar_Find(LOOPVAR_RND), seed);
}

TEST_F(LoopVarsTest, FiftyLocationsThenTheReport) {
  for (int k = 0; k < 50; ++k)
    EXPECT_EQ(LoopVar_Find(1), QString::number(126 - 2 * k));
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(LoopVar_Find(1), "0");
  EXPECT_TRUE(Token::abort);
  EXPECT_EQ(messages(), QStringList{"No available loop variables"});
  EXPECT_EQ(lines(), (QStringList{"", "#Error No available loop variables", ""}));
}

TEST_F(LoopVarsTest, AHundredBytesThenTheReport) {
  for (int k = 0; k < 100; ++k)
    EXPECT_EQ(LoopVarByte_Find(LOOPVAR_MOT), QString::number(127 - k));
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(LoopVarByte_Find(LOOPVAR_MOT), "0");
  EXPECT_EQ(messages(), QStringList{"No available byte-sized loop variables"});
  // The registers were never handed out.
  for (int i = 0; i < 28; ++i)
    EXPECT_EQ(loopVar[i], LOOPVAR_VAR) << i;
}

TEST_F(LoopVarsTest, ReleasingTheFailureAddressChangesNothing) {
  for (const char* address : {"0", "", "x", "-2", "126000", "127"})
    LoopVar_Free(1, address);
  for (int i = 0; i < 28; ++i)
    EXPECT_EQ(loopVar[i], LOOPVAR_VAR) << i;
  for (int i = 28; i < RAM_SIZE; ++i)
    EXPECT_EQ(loopVar[i], 0) << i;
}

TEST_F(LoopVarsTest, SubroutineOwnersNeverMeetTheFixedOwners) {
  // Subroutines 1 to 5 are blocks 101 to 105.
  for (int k = 1; k <= 5; ++k) {
    const int owner = BlockOwner(100 + k);
    EXPECT_GT(owner, LOOPVAR_IRX);
    EXPECT_EQ(owner, 1100 + k);
  }
  for (int task = 1; task <= 8; ++task)
    EXPECT_EQ(BlockOwner(task), task);
  // Subroutine 1's counter, released, is never handed to the random seed.
  const QString counter = LoopVar_Find(BlockOwner(101));
  LoopVar_Free(BlockOwner(101), counter);
  EXPECT_NE(LoopVar_Find(LOOPVAR_RND), counter);
  EXPECT_EQ(LoopVar_Find(BlockOwner(101)), counter);
}

}  // namespace
