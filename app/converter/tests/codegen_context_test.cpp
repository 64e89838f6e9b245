/*
 * Checks the stack of context names kept by EnterSub and LeaveSub, and the two texts made from it:
 * SubList with every open name, and TopSub with those inside the current statement.
 */
#include "converter/codegen.h"

#include "qt_print.h"

#include <gtest/gtest.h>

namespace {

class ContextStack : public ::testing::Test {
protected:
  // The stack is global, so names left by one test would show in the next.
  void SetUp() override { CodeGen::Reset(); }
};

TEST_F(ContextStack, EmptyWhenNothingIsOpen) {
  EXPECT_EQ(CodeGen::TopSub(), QString());
  CodeGen::LeaveSub();  // nothing to leave
  EXPECT_EQ(CodeGen::SubList(), QString());
}

TEST_F(ContextStack, InnermostFirstEachWithABlank) {
  CodeGen::EnterSub("Object");
  CodeGen::EnterSub("Pair");
  EXPECT_EQ(CodeGen::SubList(), QStringLiteral("Pair Object "));
  EXPECT_EQ(CodeGen::TopSub(), QStringLiteral("Pair Object "));
  CodeGen::LeaveSub();
  EXPECT_EQ(CodeGen::SubList(), QStringLiteral("Object "));
}

TEST_F(ContextStack, TopSubStopsAtTheStatementBeingRead) {
  CodeGen::EnterSub("Object");
  CodeGen::EnterSub("Statement");
  CodeGen::EnterSub("Expr");
  CodeGen::EnterSub("MathOp");
  // Names from the statement outward are cut off, and so is the blank before them.
  EXPECT_EQ(CodeGen::TopSub(), QStringLiteral("MathOp Expr"));
}

TEST_F(ContextStack, AStatementOnTopNamesItselfAndCaseIsIgnored) {
  CodeGen::EnterSub("Pair");
  CodeGen::EnterSub("STATEMENT");
  // A statement on top has nothing inside it, so the whole list is given.
  EXPECT_EQ(CodeGen::TopSub(), QStringLiteral("STATEMENT Pair "));
  CodeGen::EnterSub(";");
  EXPECT_EQ(CodeGen::TopSub(), QStringLiteral(";"));
}

}  // namespace
