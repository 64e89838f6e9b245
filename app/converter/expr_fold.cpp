#include "converter/expr.h"

#include "converter/codegen.h"
#include "converter/converter_options.h"
#include "converter/kexpr.h"
#include "converter/output_buffer.h"
#include "foundations/text.h"

#include <algorithm>
#include <optional>

namespace Expr {

namespace {

// a operator b joined by single blanks, a extended in place. A pin value's
// marker says that the value so far is 0 or 1, which the final pass and the
// line writer rely on to drop a " Max 1" after it; as a right operand the
// pin value is no longer the value so far, so its marker goes.
QString Join(QString a, const QString& op, const QString& b) {
  const qsizetype from = a.size();
  const qsizetype size = from + op.size() + b.size() + 2;
  if (!a.isDetached() || a.capacity() < size) {
    // Room for the joins that most often follow, so that they need none.
    QString joined;
    joined.reserve(2 * size);
    joined.append(a);
    a = std::move(joined);
  }
  a.resize(size);  // within its room: the characters are written in place
  QChar* to = a.data() + from;
  *to++ = u' ';
  to = std::copy(op.cbegin(), op.cend(), to);
  *to++ = u' ';
  std::copy(b.cbegin(), b.cend(), to);
  if (a.back() == Converter_Utility::CHR_PINVAR[0])
    a.chop(1);
  return a;
}

// The rules of the identity table, first match wins; none when no rule
// applies. "0" and "1" are those exact texts ("00" is not 0).
std::optional<QString> Simplified(const QString& a, const QString& op, const QString& b) {
  const bool a0 = a == u'0', b0 = b == u'0', a1 = a == u'1', b1 = b == u'1';
  // Each test made only when a rule comes to it.
  const auto same = [&] { return Text::same(a, b); };
  const auto constants = [&] { return kExpr::IsNumeric(a) && kExpr::IsNumeric(b); };
  const auto leftOnly = [&] { return kExpr::IsNumeric(a) && !kExpr::IsNumeric(b); };
  const auto value = [&] { return kExpr::kExpr(a, op, b); };
  const auto swapped = [&]() -> QString { return b + u' ' + op + u' ' + a; };
  if (op == u'+') {
    if (a0) return b;
    if (b0) return a;
    if (constants()) return value();
    if (leftOnly()) return swapped();
  } else if (op == u'-') {
    if (b0) return a;
    if (same()) return QStringLiteral("0");
    if (constants()) return value();
  } else if (op == u'*') {
    if (a0 || b0) return QStringLiteral("0");
    if (a1) return b;
    if (b1) return a;
    if (constants()) return value();
    if (leftOnly()) return swapped();
  } else if (op == u'/') {
    if (constants()) return value();
  } else if (op == u'&') {
    if (a0 || b0) return QStringLiteral("0");
    if (same()) return a;
    if (constants()) return value();
  } else if (op == u'^' || op == u'|') {
    if (a0) return b;
    if (b0) return a;
    if (same()) return op == u'^' ? QStringLiteral("0") : a;
    if (constants()) return value();
  } else if (Text::same(op, QStringLiteral("MIN"))) {
    if (b0) return a;
    if (same()) return a;
    if (constants()) return value();
  } else if (Text::same(op, QStringLiteral("MAX"))) {
    if (b0) return QStringLiteral("0");
    if (same()) return a;
    if (constants()) return value();
  }
  return std::nullopt;
}

}  // namespace

QString Fold(QString a, const QString& op, const QString& b) {
  // The left operand is often the whole expression so far: it is moved, so
  // that a long left-nested sum grows in place rather than being copied.
  std::optional<QString> result;
  if (Converter_Options::flgDoExprFolding)
    result = Simplified(a, op, b);
  if (!result)
    return Join(std::move(a), op, b);
  if (Converter_Options::flgShowExprFolding) {
    const QString plain = Join(a, op, b);
    if (!Text::same(*result, plain))
      CodeGen::Emit(QStringLiteral("; Folded ") + plain + QStringLiteral(" -> ") + *result);
  }
  return *result;
}

}  // namespace Expr
