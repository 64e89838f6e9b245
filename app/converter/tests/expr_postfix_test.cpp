// Reporters of project.json read into postfix texts, and the two readers of
// Module1.
#include "converter/expr.h"
#include "converter/module1.h"

#include "generator_fixture.h"

namespace {

// The mark follows a pin's name in the postfix text, which lets later steps tell a value of 0 or 1
// from a whole word.
const QString PIN = Converter_Utility::CHR_PINVAR;

class Postfix : public GeneratorTest {
protected:
  // The postfix text of one reporter, read inside the expression compiler's
  // context in a statement, from a fresh start.
  QString build(const QByteArray& fragment) {
    // The recorded dialogs belong to the fixture object and resetAll does not touch them, so they
    // are cleared separately; otherwise an earlier case's message would count for this one.
    resetAll();
    dialogs.shown.clear();
    inTask("KOBRIX-5T");
    Kobrix::KOBRIX_Init();
    tokens(fragment + " end");
    CodeGen::EnterSub("Statement");
    // The inner name is the one the messages end with, "during Expr".
    CodeGen::EnterSub("Expr");
    const QString text = Expr::RpnBuilder();
    CodeGen::LeaveSub();
    CodeGen::LeaveSub();
    return text;
  }
};

// A group is written (left,right,operator) or (operand,operator), and an operand may itself be a
// group.
struct Case {
  const char* fragment;
  QString postfix;
};

// A string literal, so that it joins the literals beside it into one JSON fragment.
#define X "[\"readVariable\", \"x\"]"

TEST_F(Postfix, Reporters) {
  // Two constants are folded at once. With one constant on the left, the commutative operators
  // move it to the right, while "-", "/" and "//" keep their order because 2 - x is not x - 2. "<"
  // and ">=" swap their operands and become ">" and "<=", so x < 5 is read as 5 > x.
  const Case cases[] = {
      {"[\"+\", 1, 2]", "3"},
      {"[\"\\/\", 7, 0]", "0"},
      {"[\"%\", 7, 0]", "7"},
      {"[\"%\", -7, 3]", "-1"},
      {"[\"*\", 300, 300]", "90000"},  // no reduction to 16 bits here
      {"[\"+\", \"1\", \"2.5\"]", "3"},
      {"[\"<\", " X ", 5]", "(5,x,>)"},
      {"[\">=\", " X ", 5]", "(5,x,<=)"},
      {"[\">\", " X ", 5]", "(x,5,>)"},
      {"[\"<=\", 5, " X "]", "(5,x,<=)"},
      {"[\"*\", 2, " X "]", "(x,2,*)"},
      {"[\"=\", 3, " X "]", "(x,3,=)"},
      {"[\"+\", 3, " X "]", "(x,3,+)"},
      {"[\"&\", 3, " X "]", "(x,3,&)"},
      {"[\"|\", 3, " X "]", "(x,3,|)"},
      {"[\"^\", 3, " X "]", "(x,3,^)"},
      {"[\"<>\", 3, " X "]", "(x,3,<>)"},
      {"[\"-\", 2, " X "]", "(2,x,-)"},
      {"[\"\\/\", 2, " X "]", "(2,x,/)"},
      {"[\"%\", 2, " X "]", "(2,x,//)"},
      {"[\">\", 2, " X "]", "(2,x,>)"},
      {"[\"<\", 2, 5]", "1"},
      {"[\"=\", 3, 4]", "0"},
      {"true", "1"},
      {"false", "0"},
      {"[\"not\", false]", "(0,not)"},
      {"[\"rounded\", " X "]", "(x,rounded)"},
      // Random numbers include both bounds: the divisor is their distance plus one.
      {"[\"randomFrom:to:\", 1, 6]", "(((RANDOM),6,//),1,+)"},
      {"[\"randomFrom:to:\", 3, 3]", "3"},
      {"[\"randomFrom:to:\", 1, " X "]", "(((RANDOM),((x,1,-),1,+),//),1,+)"},
      {"[\"randomFrom:to:\", " X ", 10]", "(((RANDOM),((10,x,-),1,+),//),x,+)"},
      {"[[\"+\", 1, " X "]]", "(x,1,+)"},
      {"[\"*\", [\"+\", " X ", 1], [\"-\", 9, 4]]", "((x,1,+),5,*)"},
      {"4.5", "4.5"},
      {"\"7\"", "7"},
      {"\"ON\"", "1"},
      {"[\"KOBRIX.C.1\"]", "pinC.1" + PIN},
      {"[\"readVariable\", \"my var\"]", "my var"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(build(c.fragment), c.postfix) << c.fragment;
    // The reporter must be consumed exactly, with the token after it current.
    EXPECT_EQ(Token::w, "end") << c.fragment;
    EXPECT_TRUE(messages().isEmpty()) << c.fragment;
  }
}

struct Failure {
  const char* fragment;
  const char* message;
};

TEST_F(Postfix, FirstErrors) {
  // Each message holds the text, a blank line, the token at fault and the routine. The fourth case
  // stops at its third argument, where the list should have closed.
  const Failure cases[] = {
      {"\"hello\"", "Unknown operator\n\nhello during Expr"},
      {"[\"costumeIndex\"]", "Unknown operator\n\ncostumeIndex during Expr"},
      {"[\"KOBRIX.E.1\"]", "Unknown operator\n\nKOBRIX.E.1 during Expr"},
      {"[\"+\", 1, 2, 3] ]", "] expected\n\n3 during Expr"},
      // A name holding the postfix text's structure characters would break it.
      {"[\"readVariable\", \"f(x)\"]",
       "A variable name in an expression cannot contain \"(\", \")\" or \",\"\n\nf(x) during Expr"},
      {"[\"readVariable\", \"a,b\"]",
       "A variable name in an expression cannot contain \"(\", \")\" or \",\"\n\na,b during Expr"},
  };
  for (const Failure& c : cases) {
    build(c.fragment);
    // Comparing the whole list also proves that no second message follows the first.
    EXPECT_EQ(messages(), QStringList{c.message}) << c.fragment;
    EXPECT_TRUE(Token::abort);
  }
}

TEST_F(Postfix, DeepNestingIsOneFirstError) {
  inTask("KOBRIX-3W");
  QByteArray deep;
  for (int k = 0; k < 5000; ++k)
    deep += "[\"not\", ";
  deep += "1";
  for (int k = 0; k < 5000; ++k)
    deep += "]";
  // No routine is entered here, so the message ends after the token, without a "during" part.
  tokens(deep + " end");
  Expr::RpnBuilder();
  EXPECT_EQ(messages(), QStringList{"Blocks are nested more than 1000 levels deep\n\n["});
  // Checked before resetAll, so it shows that the abandoned read itself brings the count back to
  // 0.
  EXPECT_EQ(CodeGen::nesting, 0);
  // Within the bound the same shape reads.
  resetAll();
  inTask("KOBRIX-3W");
  tokens("[\"not\", [\"not\", 1]] end");
  EXPECT_EQ(Expr::RpnBuilder(), "((1,not),not)");
}

TEST_F(Postfix, MathOpNormalisesDivisionAndRemainder) {
  // The last operator is two backslashes in the text and comes back as two: MathOp changes the
  // slash and percent forms and passes this one through.
  tokens("\"\\/\" \"%\" \"+\" \"\\\\\" x");
  EXPECT_EQ(Module1::MathOp(), "/");
  EXPECT_EQ(Module1::MathOp(), "//");
  EXPECT_EQ(Module1::MathOp(), "+");
  EXPECT_EQ(Module1::MathOp(), "\\\\");
  EXPECT_EQ(Token::w, "x");
  // Each call has left the routine it entered, so the list is empty again.
  EXPECT_EQ(CodeGen::SubList(), "");
}

TEST_F(Postfix, VarNamePlainOrRead) {
  // The three forms are a plain string, a readVariable block and a list holding just the name.
  // Each call must stop right after its own form for the next to start correctly.
  tokens("\"count\" [\"readVariable\", \"count\"] [\"total\"] after");
  EXPECT_EQ(Module1::VarName(), "count");
  EXPECT_EQ(Module1::VarName(), "count");
  EXPECT_EQ(Module1::VarName(), "total");
  EXPECT_EQ(Token::w, "after");
  EXPECT_TRUE(messages().isEmpty());
  tokens("[\"readVariable\", \"n\" \"extra\"] after");
  CodeGen::EnterSub("Statement");
  // The name is still returned although the list does not close after it, and the error names
  // VarName, not the Statement around it.
  EXPECT_EQ(Module1::VarName(), "n");
  EXPECT_EQ(messages(), QStringList{"] expected\n\n\"extra\" during VarName"});
}

#undef X

}  // namespace
