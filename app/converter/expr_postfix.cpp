#include "converter/expr.h"

#include "converter/codegen_context.h"
#include "converter/kexpr.h"
#include "converter/kobrix.h"
#include "converter/module1.h"
#include "converter/tokenizer.h"
#include "converter/vardefs.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <algorithm>

namespace Expr {

namespace {

bool IsBinary(const QString& w) {
  if (w.size() == 1) {
    switch (w[0].unicode()) {
      case u'+': case u'-': case u'*': case u'/': case u'&': case u'|': case u'^': case u'<':
      case u'=': case u'>':
        return true;
      default:
        return false;
    }
  }
  return w.size() == 2 && (w == u"//" || w == u"<=" || w == u"<>" || w == u">=");
}

bool Commutes(const QString& op) {
  if (op.size() == 1) {
    switch (op[0].unicode()) {
      case u'+': case u'*': case u'&': case u'|': case u'^': case u'=': return true;
      default: return false;
    }
  }
  return op == u"<>";
}

// A group of two operands: folded when both are constants, a constant moved
// to the right where the operator allows it.
QString Group(const QString& left, const QString& right, const QString& op) {
  const bool leftConstant = kExpr::IsNumeric(left);
  if (leftConstant && kExpr::IsNumeric(right))
    return kExpr::kExpr(left, op, right);
  if (leftConstant && Commutes(op))
    return u'(' + right + u',' + left + u',' + op + u')';
  return u'(' + left + u',' + right + u',' + op + u')';
}

// "<" and ">=" never stand in a postfix text: they turn round into ">" and "<=".
QString Binary(const QString& a, const QString& op, const QString& b) {
  if (op == u'<')
    return Group(b, a, QStringLiteral(">"));
  if (op == QLatin1String(">="))
    return Group(b, a, QStringLiteral("<="));
  return Group(a, b, op);
}

// from plus the random word's remainder by the number of values from "from"
// to "to", both included, as Scratch's block gives them.
QString Random(const QString& from, const QString& to) {
  const bool constants = kExpr::IsNumeric(from) && kExpr::IsNumeric(to);
  if (constants && kExpr::Value(from) == kExpr::Value(to))
    return from;
  const QString count = Binary(Binary(to, QStringLiteral("-"), from), QStringLiteral("+"),
                               QStringLiteral("1"));
  return QStringLiteral("(((RANDOM),") + count + QStringLiteral(",//),") + from +
         QStringLiteral(",+)");
}

QString Unary(const QString& op) { return u'(' + RpnBuilder() + u',' + op + u')'; }

// A variable's program name stands in the postfix text as it is, so it must
// not hold the text's own structure characters.
QString Variable() {
  QString name = VarDefs::ProgramName(Token::s);
  Token::GetWord();
  if (!Module1::CheckName(name))
    return name;
  if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c == u'(' || c == u')' || c == u','; }))
    Token::Failed(Foreign::Foreign(QStringLiteral(
                      "A variable name in an expression cannot contain \"(\", \")\" or \",\"")),
                  name);
  return name;
}

QString Reporter() {
  if (Token::w == u'[') {
    Token::Want(QStringLiteral("["));
    QString inner = RpnBuilder();
    Token::Want(QStringLiteral("]"));
    return inner;
  }
  QString w = Module1::MathOp();
  if (Text::same(w, QStringLiteral("readVariable")))
    return Variable();
  if (Text::same(w, QStringLiteral("true")))
    return QStringLiteral("1");
  if (Text::same(w, QStringLiteral("false")))
    return QStringLiteral("0");
  if (Text::same(w, QStringLiteral("not")))
    return Unary(QStringLiteral("not"));
  if (Text::same(w, QStringLiteral("rounded")))
    return Unary(QStringLiteral("rounded"));
  if (Text::same(w, QStringLiteral("randomFrom:to:"))) {
    const QString from = RpnBuilder();
    return Random(from, RpnBuilder());
  }
  if (kExpr::IsNumeric(w))  // no operator is a number
    return w;
  if (IsBinary(w)) {
    const QString a = RpnBuilder();
    return Binary(a, w, RpnBuilder());
  }
  QString operand = Kobrix::KOBRIX_Variables(w);
  if (operand.isEmpty())
    Token::Failed(Foreign::Foreign(QStringLiteral("Unknown operator")), w);
  return operand;
}

}  // namespace

QString RpnBuilder() {
  QString text;
  if (CodeGen::EnterNesting())
    text = Reporter();
  CodeGen::LeaveNesting();
  return text;
}

}  // namespace Expr
