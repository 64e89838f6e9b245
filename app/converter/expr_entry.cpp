#include "converter/expr.h"

#include "converter/codegen.h"
#include "converter/kexpr.h"
#include "converter/tempvars.h"
#include "foundations/text.h"

namespace Expr {

QString Expr() {
  CodeGen::EnterSub(QStringLiteral("Expr"));
  QString text = UnRpn(QString(), RpnBuilder());
  CodeGen::LeaveSub();
  return text;
}

QString Seconds() {
  CodeGen::EnterSub(QStringLiteral("Expr"));
  QString text = RpnBuilder();
  // A number of seconds becomes milliseconds: only a fraction that would
  // reach the program text is refused.
  bool integer = false;
  text.toLongLong(&integer);
  if (integer || !kExpr::IsNumeric(text))
    text = UnRpn(QString(), std::move(text));
  CodeGen::LeaveSub();
  return text;
}

QString BooleanExpr() {
  CodeGen::EnterSub(QStringLiteral("BooleanExpr"));
  QString compare = QStringLiteral("<>");
  QString e = Expr();
  // Testing the inverted value against 0 is testing the value itself, and a
  // condition needs no normalisation to 1.
  if (Text::endsWith(e, QStringLiteral(" ^ 1"))) {
    e.chop(4);
    compare = QStringLiteral("=");
  }
  if (Text::endsWith(e, QStringLiteral(" Max 1")))
    e.chop(6);
  // The target's conditions compare a variable with a value, so a lone
  // constant goes through a temporary too.
  if (e.contains(u' ') || kExpr::IsNumeric(e)) {
    const QString t = TempVars::TempVar_Find(e, QString());
    CodeGen::Emit(t + QStringLiteral(" = ") + e);
    e = t;
  }
  CodeGen::LeaveSub();
  return e + u' ' + compare + QStringLiteral(" 0");
}

QString VarExpr() {
  QString e = Expr();
  if (!e.contains(u' '))
    return e;
  QString t = TempVars::TempVar_Find({}, {});
  CodeGen::Emit(t + QStringLiteral(" = ") + e);
  return t;
}

}  // namespace Expr
