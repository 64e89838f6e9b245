// Constant arithmetic, the numeric test and the identity table of folding.
#include "converter/expr.h"
#include "converter/kexpr.h"

#include "generator_fixture.h"

namespace {

using Folding = GeneratorTest;

// One row of the tables below: both kExpr and Fold take their operands and operator as text and
// return text.
struct Operation {
  const char* a;
  const char* op;
  const char* b;
  const char* out;
};

// Operands are first cut to whole numbers and clamped to 32 bits; the result then wraps, so
// 2147483647 + 1 gives -2147483648. Max is an upper limit and Min a lower one: 5 MAX 3 is 3.
// Quotients are cut toward zero and a remainder keeps the sign of the left operand, so -7 // 2 is
// -1. Dividing by zero gives 0, and its remainder is the left operand.
TEST_F(Folding, ConstantArithmetic) {
  const Operation cases[] = {
      {"1", "+", "2", "3"},          {"7", "/", "2", "3"},
      {"-7", "/", "2", "-3"},        {"7", "//", "-2", "1"},
      {"-7", "//", "2", "-1"},       {"-7", "MOD", "3", "-1"},
      {"5", "/", "0", "0"},          {"5", "//", "0", "5"},
      {"5", "MAX", "3", "3"},        {"5", "Max", "7", "5"},
      {"5", "MIN", "3", "5"},        {"5", "min", "7", "7"},
      {"3", "<", "5", "1"},          {"5", "<", "3", "0"},
      {"5", "<=", "5", "1"},         {"-1", ">", "0", "0"},
      {"5", ">=", "6", "0"},         {"5", "=", "5", "1"},
      {"5", "<>", "5", "0"},         {"12", "&", "10", "8"},
      {"12", "AND", "10", "8"},      {"12", "|", "3", "15"},
      {"12", "or", "3", "15"},       {"12", "^", "10", "6"},
      {"12", "XOR", "10", "6"},      {"300", "*", "300", "90000"},
      {"2", "-", "5", "-3"},         {"2147483647", "+", "1", "-2147483648"},
      {"-2147483648", "-", "1", "2147483647"},
      {"65536", "*", "65536", "0"},  // wraps in 32 bits
      // The one quotient and remainder that overflow have a defined result.
      {"-2147483648", "/", "-1", "-2147483648"},
      {"-2147483648", "//", "-1", "0"},
      // Numbers beyond the 32-bit range saturate; fractions are cut off.
      {"99999999999", "+", "0", "2147483647"},
      {"-99999999999", "+", "0", "-2147483648"},
      {"2.9", "+", "0", "2"},        {"-2.9", "+", "0", "-2"},
      {"1e3", "+", "0", "1000"},     {"1e999", "+", "0", "2147483647"},
      {"-1E999", "+", "0", "-2147483648"},
      {"1e-999", "+", "0", "0"},     {"+5", "+", "0", "5"},
  };
  for (const Operation& c : cases)
    EXPECT_EQ(kExpr::kExpr(c.a, c.op, c.b), c.out) << c.a << ' ' << c.op << ' ' << c.b;
  // Neither a zero divisor nor an overflow is reported.
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(kExpr::kBool(true), 1);
  EXPECT_EQ(kExpr::kBool(false), 0);
}

// The two names entered here stand for the callers. The message starts with kExpr, which enters
// itself while it works.
TEST_F(Folding, AnUnknownOperatorIsReportedAndGivesTheLeftOperand) {
  CodeGen::EnterSub("Statement");
  CodeGen::EnterSub("Expr");
  EXPECT_EQ(kExpr::kExpr("7", "**", "2"), "7");
  EXPECT_EQ(messages(), QStringList{"Unknown binary operator\n\n** during kExpr Expr"});
  // The error path must take the kExpr name off again, or it would turn up in later messages.
  EXPECT_EQ(CodeGen::SubList(), "Expr Statement ");
}

// The whole text has to be a decimal number. Blanks, hexadecimal and words such as inf or nan,
// which C's strtod would accept, fail here, because a text like nan may be a name. Size does not
// matter: twenty nines pass, and kExpr clamps them.
TEST_F(Folding, TheNumericTestIsStrict) {
  for (const char* number : {"0", "42", "-7", "+7", "00", "1.5", "-.5", "5.", "1e3", "1E+3",
                             "2.5e-2", "99999999999999999999"})
    EXPECT_TRUE(kExpr::IsNumeric(number)) << number;
  for (const char* name : {"", "-", "+", ".", "e3", "1e", "1e+", "inf", "-inf", "nan", "NaN",
                           "0x1f", " 5", "5 ", "1,5", "1.5.2", "x", "5x", "--5", "1 + 2",
                           "infinity"})
    EXPECT_FALSE(kExpr::IsNumeric(name)) << name;
}

// Two constants are computed for most operators, but // is left as written. With + and * a
// constant on the left moves to the right, so 5 + x becomes x + 5, while 0 - x keeps its order.
// Zero is matched as text, hence x + 00 stays, and names compare without case, hence x - X is 0.
// Folding x Max 0 to 0 holds only for values that are not negative.
TEST_F(Folding, TheIdentityTable) {
  const Operation cases[] = {
      {"x", "+", "0", "x"},        {"0", "+", "x", "x"},
      {"5", "+", "x", "x + 5"},    {"2", "+", "3", "5"},
      {"x", "+", "y", "x + y"},    {"x", "+", "00", "x + 00"},
      {"x", "-", "0", "x"},        {"x", "-", "x", "0"},
      {"x", "-", "X", "0"},        {"0", "-", "x", "0 - x"},
      {"7", "-", "9", "-2"},       {"x", "*", "0", "0"},
      {"0", "*", "x", "0"},        {"1", "*", "x", "x"},
      {"x", "*", "1", "x"},        {"3", "*", "x", "x * 3"},
      {"4", "*", "5", "20"},       {"x", "/", "1", "x / 1"},
      {"8", "/", "2", "4"},        {"x", "&", "x", "x"},
      {"x", "&", "0", "0"},        {"0", "&", "x", "0"},
      {"6", "&", "3", "2"},        {"x", "^", "x", "0"},
      {"x", "^", "0", "x"},        {"0", "^", "x", "x"},
      {"1", "^", "1", "0"},        {"6", "^", "3", "5"},
      {"x", "|", "0", "x"},        {"0", "|", "x", "x"},
      {"x", "|", "x", "x"},        {"6", "|", "3", "7"},
      {"x", "Max", "0", "0"},      {"x", "Max", "x", "x"},
      {"5", "Max", "1", "1"},      {"0", "Max", "1", "0"},
      {"x", "Max", "1", "x Max 1"}, {"x", "Min", "0", "x"},
      {"x", "MIN", "x", "x"},      {"5", "Min", "9", "9"},
      {"x", "Min", "5", "x Min 5"}, {"7", "//", "0", "7 // 0"},
      {"7", "//", "2", "7 // 2"},  {"x ^ 5", "Max", "1", "x ^ 5 Max 1"},
  };
  for (const Operation& c : cases)
    EXPECT_EQ(Expr::Fold(c.a, c.op, c.b), c.out) << c.a << ' ' << c.op << ' ' << c.b;
  // While flgShowExprFolding is off, folding adds nothing to the program text.
  EXPECT_TRUE(lines().isEmpty());
}

// The flag switches off constant arithmetic as well as the identities, so even 2 * 3 stays as
// written.
TEST_F(Folding, OffGivesThePlainForm) {
  Converter_Options::flgDoExprFolding = false;
  EXPECT_EQ(Expr::Fold("x", "+", "0"), "x + 0");
  EXPECT_EQ(Expr::Fold("2", "*", "3"), "2 * 3");
}

// A comment appears only when the result differs from the plain form: x + y writes none, whereas
// merely swapping 5 + x counts as a change.
TEST_F(Folding, ShownFoldingWritesOneCommentPerChange) {
  inTask("KOBRIX-3W");
  Converter_Options::flgShowExprFolding = true;
  EXPECT_EQ(Expr::Fold("x", "*", "1"), "x");
  EXPECT_EQ(Expr::Fold("x", "+", "y"), "x + y");
  EXPECT_EQ(Expr::Fold("5", "+", "x"), "x + 5");
  EXPECT_EQ(lines(), (QStringList{"  ; Folded x * 1 -> x", "  ; Folded 5 + x -> x + 5"}));
}

}  // namespace
