// Reporters of project.json compiled into set-up lines and left-to-right
// expressions, on a model of the W series and one of the T series.
#include "converter/expr.h"

#include "generator_fixture.h"

namespace {

// compile() replaces setUp and sticky on each call, so a test must check them before it compiles
// again.
class Rewrite : public GeneratorTest {
protected:
  QStringList setUp;  // the lines written, indentation and sticky-task lines dropped
  bool sticky = false;

  // One statement's expression: a value or a condition, from a fresh start.
  QString compile(const char* model, const QByteArray& fragment, bool condition) {
    resetAll();
    dialogs.shown.clear();
    inTask(model);
    Kobrix::KOBRIX_Init();
    tokens(fragment + " end");
    CodeGen::EnterSub("Statement");
    const QString text = condition ? Expr::BooleanExpr() : Expr::Expr();
    CodeGen::LeaveSub();
    // Checked for each fragment, including those that end in an error message.
    EXPECT_EQ(Token::w, "end") << fragment.constData();
    setUp.clear();
    sticky = false;
    // The sticky-task line is kept apart from the set-up lines, so the expected lists of the two
    // series differ just in their registers.
    for (const QString& line : lines()) {
      if (line.trimmed() == "_Sticky_Task On")
        sticky = true;
      else
        setUp << line.trimmed();
    }
    return Converter_Utility::UnTab(text);
  }
};

#define X "[\"readVariable\", \"x\"]"
#define Y "[\"readVariable\", \"y\"]"
#define A "[\"readVariable\", \"a\"]"
#define B "[\"readVariable\", \"b\"]"
#define P "[\"KOBRIX.C.1\"]"
// The arguments must be string literals, since the pieces are joined by the preprocessor's
// neighbouring-literal rule; that also allows nesting, as in NOT(OP(...)).
#define NOT(e) "[\"not\", " e "]"
#define OP(op, l, r) "[\"" op "\", " l ", " r "]"

// The W fields are for KOBRIX-3W, whose first free register is s_w1, and the T fields for
// KOBRIX-5T, which starts at s_w0.
struct Case {
  const char* fragment;
  bool condition;
  QStringList wLines;
  const char* wText;
  QStringList tLines;
  const char* tText;
};

// The chip works from left to right, so a compound left operand needs no register: "a + b * x"
// already means (a + b) * x. A compound right operand must be computed first and held, as a + b is
// in "x * s_w1". A register can be reused within its own operand: s_w2 takes x + 1 and then y *
// s_w2.
TEST_F(Rewrite, ValuesAndConditionsOnBothSeries) {
  // Comparisons are built from arithmetic. x ^ 5 is 0 exactly when x is 5; Max 1 limits it to 1
  // and ^ 1 inverts it, so x = 5 gives 0, 0, 1 and x = 12 gives 9, 1, 0. For x > 5, "x Min 5 - 5"
  // takes the larger and subtracts 5: 12 gives 7, 3 gives 0. A condition needs no limit to 1, as
  // it is compared with 0 at the end.
  const Case cases[] = {
      {OP("+", X, "1"), false, {}, "x + 1", {}, "x + 1"},
      {OP("*", "2", "3"), false, {}, "6", {}, "6"},
      {OP("*", X, OP("+", A, B)), false, {"s_w1 = a + b"}, "x * s_w1", {"s_w0 = a + b"}, "x * s_w0"},
      {OP("*", OP("+", A, B), X), false, {}, "a + b * x", {}, "a + b * x"},
      {OP("-", X, OP("-", A, B)), false, {"s_w1 = a - b"}, "x - s_w1", {"s_w0 = a - b"}, "x - s_w0"},
      {OP("-", OP("*", A, OP("+", B, "1")), OP("*", Y, OP("+", X, "1"))), false,
       {"s_w1 = b + 1", "s_w2 = x + 1", "s_w2 = y * s_w2"}, "a * s_w1 - s_w2",
       {"s_w0 = b + 1", "s_w1 = x + 1", "s_w1 = y * s_w1"}, "a * s_w0 - s_w1"},
      {OP("=", X, "5"), true, {"s_w1 = x ^ 5"}, "s_w1 = 0", {"s_w0 = x ^ 5"}, "s_w0 = 0"},
      {OP("<>", X, "5"), true, {"s_w1 = x ^ 5"}, "s_w1 <> 0", {"s_w0 = x ^ 5"}, "s_w0 <> 0"},
      {OP(">", X, "5"), true, {"s_w1 = x Min 5 - 5"}, "s_w1 <> 0", {"s_w0 = x Min 5 - 5"},
       "s_w0 <> 0"},
      {OP("<", X, "5"), true, {"s_w1 = 5 Min x - x"}, "s_w1 <> 0", {"s_w0 = 5 Min x - x"},
       "s_w0 <> 0"},
      {OP("=", X, "5"), false, {}, "x ^ 5 Max 1 ^ 1", {}, "x ^ 5 Max 1 ^ 1"},
      {OP(">", X, Y), false, {}, "x Min y - y Max 1", {}, "x Min y - y Max 1"},
      {OP("<", X, Y), false, {}, "y Min x - x Max 1", {}, "y Min x - x Max 1"},
      {NOT(X), false, {}, "x Max 1 ^ 1", {}, "x Max 1 ^ 1"},
      {NOT(NOT(X)), false, {}, "x Max 1 ^ 1 Max 1 ^ 1", {}, "x Max 1 ^ 1 Max 1 ^ 1"},
      {X, true, {}, "x <> 0", {}, "x <> 0"},
      {NOT(X), true, {}, "x = 0", {}, "x = 0"},
      {"true", true, {"s_w1 = 1"}, "s_w1 <> 0", {"s_w0 = 1"}, "s_w0 <> 0"},
      {"false", true, {"s_w1 = 0"}, "s_w1 <> 0", {"s_w0 = 0"}, "s_w0 <> 0"},
      {P, true, {}, "pinC.1 <> 0", {}, "pinC.1 <> 0"},
      {NOT(P), true, {}, "pinC.1 = 0", {}, "pinC.1 = 0"},
      {NOT(NOT(P)), false, {}, "pinC.1", {}, "pinC.1"},
      {OP("=", P, "1"), false, {}, "pinC.1", {}, "pinC.1"},  // a pin value is 0 or 1
      {"[\"rounded\", " X "]", false, {}, "x", {}, "x"},
      // A pin value further right is not the value so far: its " Max 1" stays.
      {OP("<", P, X), false, {}, "x Min pinC.1 - pinC.1 Max 1", {}, "x Min pinC.1 - pinC.1 Max 1"},
      {OP("=", X, P), false, {}, "x ^ pinC.1 Max 1 ^ 1", {}, "x ^ pinC.1 Max 1 ^ 1"},
      {NOT(OP("<>", X, P)), false, {}, "x ^ pinC.1 Max 1 ^ 1", {}, "x ^ pinC.1 Max 1 ^ 1"},
      // Random numbers from 1 to 6 include 6: the divisor is 6.
      {OP("randomFrom:to:", "1", "6"), false,
       {"Peek 126, s_w1", "Random s_w1", "Poke 126, s_w1"}, "s_w1 // 6 + 1",
       {"Peek 126, s_w0", "Random s_w0", "Poke 126, s_w0"}, "s_w0 // 6 + 1"},
      {OP("randomFrom:to:", "4", "4"), false, {}, "4", {}, "4"},
      {OP("randomFrom:to:", X, "10"), false,
       {"s_w1 = 10 - x + 1", "Peek 126, s_w2", "Random s_w2", "Poke 126, s_w2"},
       "s_w2 // s_w1 + x",
       {"s_w0 = 10 - x + 1", "Peek 126, s_w1", "Random s_w1", "Poke 126, s_w1"},
       "s_w1 // s_w0 + x"},
      {OP("+", "[\"KOBRIX.eepromData\"]", "[\"KOBRIX.eepromData\"]"), false,
       {"Peek 127, s_w1", "Peek 127, s_w2"}, "s_w1 + s_w2",
       {"Peek 127, s_w0", "Peek 127, s_w1"}, "s_w0 + s_w1"},
      {OP("+", "0", X), false, {}, "x", {}, "x"},
      {OP("*", X, OP("+", "1", "1")), false, {}, "x * 2", {}, "x * 2"},
      // The compilers take a negative constant only first: later, it is the chip's word.
      {OP("+", X, OP("-", "2", "5")), false, {}, "x + 65533", {}, "x + 65533"},
      {OP("*", X, "-1"), false, {}, "x * 65535", {}, "x * 65535"},
      {OP("-", "0", "3"), false, {}, "-3", {}, "-3"},
      {OP("+", "-65535", X), false, {}, "x + 1", {}, "x + 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compile("KOBRIX-3W", c.fragment, c.condition), c.wText) << c.fragment;
    EXPECT_EQ(setUp, c.wLines) << c.fragment;
    // On the W model the sticky-task line appears exactly when a set-up line is needed; on the T
    // model it must not appear at all.
    EXPECT_EQ(sticky, !c.wLines.isEmpty()) << c.fragment;
    EXPECT_TRUE(messages().isEmpty()) << c.fragment;
    EXPECT_EQ(compile("KOBRIX-5T", c.fragment, c.condition), c.tText) << c.fragment;
    EXPECT_EQ(setUp, c.tLines) << c.fragment;
    EXPECT_FALSE(sticky) << c.fragment;
    EXPECT_TRUE(messages().isEmpty()) << c.fragment;
  }
}

// A constant the compilers cannot take is the converter's first error.
TEST_F(Rewrite, ConstantsBeyondSixteenBitsAreRefused) {
  // The first is within range until folding makes it 90000. The last is one below the lowest
  // constant taken: -65535 still passes in the table above.
  for (const char* fragment : {OP("*", "300", "300"), OP("+", X, "70000"), OP("-", X, "-65536")}) {
    compile("KOBRIX-3W", fragment, false);
    // The first 43 characters are the fixed text; what follows depends on the fragment. value(0)
    // gives an empty string when no message was shown, so the check fails instead of reading past
    // the list.
    EXPECT_EQ(messages().value(0).left(43), "Values greater than 65535 are not supported") << fragment;
  }
}

TEST_F(Rewrite, EveryRandomValueStepsTheSameSeedWord) {
  inTask("KOBRIX-3W");
  tokens(OP("randomFrom:to:", "1", "6") " " OP("randomFrom:to:", "0", "9") " end");
  // The result is dropped: this call is here to set up the seed word that the second random value
  // must share.
  Expr::Expr();
  // Frees the registers as a new statement would, so the second value is again built in s_w1,
  // while the loop variables keep their state.
  TempVars::TempVar_Init();
  // From 0 to 9 the divisor is 9 - 0 + 1 = 10, and adding the lower bound 0 is dropped.
  EXPECT_EQ(Converter_Utility::UnTab(Expr::Expr()), "s_w1 // 10");
  EXPECT_EQ(lines().mid(lines().size() - 3),
            (QStringList{"  Peek 126, s_w1", "  Random s_w1", "  Poke 126, s_w1"}));
  EXPECT_EQ(LoopVars::loopVar[126], -LoopVars::LOOPVAR_RND);
}

// A compound reporter is written to a register and the register returned; a constant or a variable
// is returned as it is, without a line. The three calls read three reporters in turn from one
// text.
TEST_F(Rewrite, VarExprGivesOneOperand) {
  inTask("KOBRIX-3W");
  tokens(OP("+", X, "1") " 5 " X " end");
  EXPECT_EQ(Converter_Utility::UnTab(Expr::VarExpr()), "s_w1");
  EXPECT_EQ(Expr::VarExpr(), "5");
  EXPECT_EQ(Expr::VarExpr(), "x");
  EXPECT_EQ(lines(), (QStringList{"  _Sticky_Task On", "  s_w1 = x + 1"}));
}

TEST_F(Rewrite, ThreeHeldValuesAreTooManyOutsideTheWSeries) {
  // The shape is a * (b + 1) - y * (x + 1) + x * (y + 1). Each bracket or right-hand product needs
  // a register of its own until the final line, three in all, where the T model manages the two of
  // the table above.
  const QByteArray three =
      OP("+", OP("-", OP("*", A, OP("+", B, "1")), OP("*", Y, OP("+", X, "1"))),
         OP("*", X, OP("+", Y, "1")));
  compile("KOBRIX-3W", three, false);
  EXPECT_TRUE(messages().isEmpty());
  compile("KOBRIX-5T", three, false);
  // Reported where the expression ends, the current token its detail.
  EXPECT_EQ(messages(), QStringList{"Expression is too complicated to process\n\nend during Expr"});
  EXPECT_TRUE(Token::abort);
}

TEST_F(Rewrite, ShownFoldingPrecedesTheLineThatUsesIt) {
  inTask("KOBRIX-3W");
  // Set after inTask, which runs Options_Init.
  Converter_Options::flgShowExprFolding = true;
  tokens(OP("*", X, OP("-", A, A)) " end");
  EXPECT_EQ(Converter_Utility::UnTab(Expr::Expr()), "x * s_w1");
  // The difference folds to 0 but is still held in s_w1; the product with x is not folded further.
  EXPECT_EQ(lines(), (QStringList{"  _Sticky_Task On", "  ; Folded a - a -> 0", "  s_w1 = 0"}));
}

TEST_F(Rewrite, UnbalancedTextIsRejected) {
  // The texts cover a bracket missing or left over, a comma outside any group, and an operand
  // touching a group with no comma between.
  for (const char* text : {"(a,b", "a)", "(a,b,+))", "((a,b,+)", "a,b", "(a(b,1,+),2,+)",
                           "((a,1,+)b,2,+)", ")(", "(,(,(", "(a,(b,1,+),*"}) {
    resetAll();
    dialogs.shown.clear();
    inTask("KOBRIX-3W");
    // Called directly, because RpnBuilder refuses names with brackets or commas and so would not
    // produce such texts.
    Expr::UnRpn("", text);
    EXPECT_EQ(messages(), QStringList{"Unbalanced expression\n\n" + QString(text)}) << text;
  }
}

TEST_F(Rewrite, ShrinkRemovesEachRedundantNormalisation) {
  const QString pin = Converter_Utility::CHR_PINVAR;
  struct Case {
    QString text, pattern, replacement, out;
    bool changed;
  };
  // A match must end where the number ends, so " ^ 1 ^ 10" and " Max 12" stay. Case is ignored.
  // Replacing repeats until nothing matches: three times " Max 1" becomes two and then one,
  // although each replacement itself begins a new match.
  const Case cases[] = {
      {"x ^ 1 ^ 1", " ^ 1 ^ 1", "", "x", true},
      {"x ^ 1 ^ 1 ^ 1 ^ 1 + 2", " ^ 1 ^ 1", "", "x + 2", true},
      {"x ^ 1 ^ 10", " ^ 1 ^ 1", "", "x ^ 1 ^ 10", false},
      {"x Max 1 Max 1 Max 1", " Max 1 Max 1", " Max 1", "x Max 1", true},
      {"x MAX 1 max 1", " Max 1 Max 1", " Max 1", "x Max 1", true},
      {"p" + pin + " Max 1 + q" + pin + " Max 1", pin + " Max 1", pin,
       "p" + pin + " + q" + pin, true},
      {"p" + pin + " Max 12", pin + " Max 1", pin, "p" + pin + " Max 12", false},
  };
  for (const Case& c : cases) {
    QString text = c.text;
    // Passed by reference, so it starts false for each case and shows whether this call changed
    // the text.
    bool changed = false;
    Expr::Expr_Shrink(changed, text, c.pattern, c.replacement);
    EXPECT_EQ(text, c.out) << c.text.toStdString();
    EXPECT_EQ(changed, c.changed) << c.text.toStdString();
  }
}

// The input is one group without its brackets, the operator last. "<=" is ">" with a final ^ 1: x
// = 5 gives 5 - 5 = 0, then 0, then 1. A lone operand and a group with too many parts come back
// unchanged.
TEST_F(Rewrite, FixOpOfOneGroup) {
  EXPECT_EQ(Expr::UnRpnFixOp("x,5,="), "x ^ 5 Max 1 ^ 1");
  EXPECT_EQ(Expr::UnRpnFixOp("x,5,<>"), "x ^ 5 Max 1");
  EXPECT_EQ(Expr::UnRpnFixOp("x,5,>"), "x Min 5 - 5 Max 1");
  EXPECT_EQ(Expr::UnRpnFixOp("x,5,<="), "x Min 5 - 5 Max 1 ^ 1");
  EXPECT_EQ(Expr::UnRpnFixOp("x,5,//"), "x // 5");
  EXPECT_EQ(Expr::UnRpnFixOp("x,not"), "x Max 1 ^ 1");
  EXPECT_EQ(Expr::UnRpnFixOp("x,rounded"), "x");
  EXPECT_EQ(Expr::UnRpnFixOp("x"), "x");
  EXPECT_EQ(Expr::UnRpnFixOp("a,b,c,+"), "a,b,c,+");
}

#undef X
#undef Y
#undef A
#undef B
#undef P
#undef NOT
#undef OP

}  // namespace
