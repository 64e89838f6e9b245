#include "converter/expr.h"

#include "converter/codegen.h"
#include "converter/kexpr.h"
#include "converter/loopvars.h"
#include "converter/output_buffer.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <QStringList>

#include <vector>

namespace Expr {

namespace {

// Parentheses balance, every group opens at the start or right after "(" or
// ",", closes right before ",", ")" or the end, and no "," stands outside a
// group. The passes below read nothing else.
bool WellFormed(const QString& text) {
  int depth = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == u'(') {
      if (i > 0 && text[i - 1] != u'(' && text[i - 1] != u',')
        return false;
      ++depth;
    } else if (c == u')') {
      if (--depth < 0 || (i + 1 < n && text[i + 1] != u',' && text[i + 1] != u')'))
        return false;
    } else if (c == u',' && depth == 0) {
      return false;
    }
  }
  return depth == 0;
}

// The ")" that closes the group opening at the index; the text is well formed.
qsizetype Closing(const QString& text, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    if (text[i] == u'(')
      ++depth;
    else if (text[i] == u')' && --depth == 0)
      return i;
  }
  return text.size() - 1;
}

// A fresh value of the chip's random-number generator, stepped in the seed
// word that every random value of the program shares.
QString Random() {
  const QString seed = LoopVars::LoopVar_Find(LoopVars::LOOPVAR_RND);
  QString t = TempVars::TempVar_Find({}, {});
  CodeGen::Emit(QStringLiteral("Peek ") + seed + QStringLiteral(", ") + t);
  CodeGen::Emit(QStringLiteral("Random ") + t);
  CodeGen::Emit(QStringLiteral("Poke ") + seed + QStringLiteral(", ") + t);
  LoopVars::LoopVar_Free(LoopVars::LOOPVAR_RND, seed);
  return t;
}

// One group's parts. Comparisons and "not" become chains on values 0 or 1:
// a ^ b is 0 exactly when a equals b, Max 1 makes any other value 1, ^ 1
// inverts, and a Min b - b is a - b when a is greater, else 0. The first
// part is moved out.
QString FixParts(QString* parts, qsizetype count) {
  static const QString one = QStringLiteral("1"), max = QStringLiteral("Max"), min = QStringLiteral("Min"),
                       xorOp = QStringLiteral("^"), minus = QStringLiteral("-");
  if (count == 1)
    return Text::same(parts[0], QStringLiteral("RANDOM")) ? Random() : parts[0];
  if (count == 2 && parts[1] == QLatin1String("not"))
    return Fold(Fold(std::move(parts[0]), max, one), xorOp, one);
  if (count == 2 && parts[1] == QLatin1String("rounded"))
    return parts[0];  // every value is an integer
  if (count != 3) {
    QString joined = parts[0];
    for (qsizetype i = 1; i < count; ++i)
      joined += u',' + parts[i];
    return joined;
  }
  QString a = std::move(parts[0]);
  const QString& b = parts[1];
  const QString& op = parts[2];
  if (op == u'=')
    return Fold(Fold(Fold(std::move(a), xorOp, b), max, one), xorOp, one);
  if (op == QLatin1String("<>"))
    return Fold(Fold(std::move(a), xorOp, b), max, one);
  if (op == u'>')
    return Fold(Fold(Fold(std::move(a), min, b), minus, b), max, one);
  if (op == QLatin1String("<="))
    return Fold(Fold(Fold(Fold(std::move(a), min, b), minus, b), max, one), xorOp, one);
  return Fold(std::move(a), op, b);
}

// The first "(" at or after the index that opens a right operand, right
// after a ","; -1 when there is none.
qsizetype RightOperandAt(const QString& text, qsizetype from) {
  for (qsizetype i = text.indexOf(u'(', from); i >= 0; i = text.indexOf(u'(', i + 1))
    if (text[i - 1] == u',')
      return i;
  return -1;
}

// Every right operand that is an operation, leftmost first, into a temporary
// computed by a set-up line. An equal text denotes an equal value, so the
// first occurrence of the group's text is the one replaced.
void RightOperands(QString& text) {
  for (qsizetype from = 0;;) {
    const qsizetype open = RightOperandAt(text, from + 1);
    if (open < 0)
      return;
    const QString group = text.mid(open, Closing(text, open) - open + 1);
    const QString t = TempVars::TempVar_Find({}, {});
    CodeGen::Emit(UnRpn(t, group));
    const qsizetype at = text.indexOf(group);
    text.replace(at, group.size(), t);
    // Nothing before the replaced text held a right operand.
    from = at > 0 ? at - 1 : 0;
  }
}

// The groups left, innermost first. With no right operand an operation any
// more, they nest along their first elements only, so closing each group as
// its ")" is met takes them in the same order as the last "(" first, in one
// sweep, the result so far growing in place. An operand is a view of the text,
// which lasts while the sweep reads it; a result that is still one is copied
// at the end. The parts of the groups open wait on one stack, each group's
// from where it began.
QString InnermostGroups(const QString& text) {
  // Kept from sweep to sweep, which never runs inside itself, with their room.
  static std::vector<QString> parts;
  static std::vector<size_t> starts;
  parts.clear();
  starts.clear();
  QString result;        // the last group's, while no operand follows it
  bool grouped = false;
  qsizetype operand = 0;  // where the operand being read begins
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'(') {
      starts.push_back(parts.size());
      operand = i + 1;
    } else if (c == u',' || c == u')') {
      parts.push_back(grouped ? std::move(result)
                              : QString::fromRawData(text.constData() + operand, i - operand));
      grouped = false;
      operand = i + 1;
      if (c == u')') {
        const size_t start = starts.back();
        starts.pop_back();
        result = FixParts(parts.data() + start, qsizetype(parts.size() - start));
        parts.resize(start);
        grouped = true;
      }
    }
  }
  if (!grouped)
    return text.mid(operand);
  const QChar* const start = text.constData();
  if (result.constData() >= start && result.constData() < start + text.size())
    return QString(result.constData(), result.size());
  return result;
}

// Normalisations that have become redundant; P is a pin value, 0 or 1.
void Shrink(QString& text) {
  // Every expression passes here: the patterns are made once.
  static const QString pin = Converter_Utility::CHR_PINVAR, maxOne = QStringLiteral(" Max 1"),
                       pinFlips = pin + QStringLiteral(" ^ 1 Max 1 ^ 1"), pinMaxOne = pin + maxOne,
                       maxOnes = maxOne + maxOne, flips = QStringLiteral(" ^ 1 ^ 1");
  // Each pattern holds a pin marker or " 1 ", which no case folding
  // changes: a text with neither matches none.
  const QStringView chars = text;  // read only: the text is not detached
  bool candidate = false;
  for (qsizetype i = 0; i < chars.size() && !candidate; ++i)
    candidate = chars[i] == pin[0] || (chars[i] == u'1' && i > 0 && i + 1 < chars.size() &&
                                       chars[i - 1] == u' ' && chars[i + 1] == u' ');
  if (!candidate)
    return;
  for (bool changed = true; changed;) {
    changed = false;
    Expr_Shrink(changed, text, pinFlips, pinMaxOne);
    Expr_Shrink(changed, text, maxOnes, maxOne);
    Expr_Shrink(changed, text, flips, QString());
    Expr_Shrink(changed, text, pinMaxOne, pin);
  }
}

// Whether the word can read as an integer: one does not begin with anything
// but a digit, a sign or white space. Most words are names and operators,
// which this tells without converting them.
bool MayBeInteger(QStringView word) {
  const QChar first = word.isEmpty() ? QChar() : word.front();
  return (first >= u'0' && first <= u'9') || first == u'-' || first == u'+' || first.isSpace();
}

// The word as an integer, as toLongLong reads it: a word of a few digits, with a
// minus or not, the form nearly every constant has, is read directly.
qlonglong Integer(QStringView word, bool& integer) {
  const qsizetype sign = !word.isEmpty() && word.front() == u'-' ? 1 : 0;
  if (word.size() > sign && word.size() - sign <= 9) {
    qlonglong value = 0;
    qsizetype i = sign;
    for (; i < word.size() && word[i] >= u'0' && word[i] <= u'9'; ++i)
      value = value * 10 + (word[i].unicode() - u'0');
    if (i == word.size()) {
      integer = true;
      return sign ? -value : value;
    }
  }
  return word.toLongLong(&integer);
}

// The compilers take constants of 16 bits, and a negative one only at the
// start of an expression: a later negative constant is written as the word
// the chip computes with (-3 as 65533), and one out of 16 bits is refused.
// They read whole numbers alone: a number written with a fraction or an
// exponent is refused where it would reach the program.
void TargetConstants(QString& text) {
  if (text.size() < 5 && std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'-' || c == u'.' || c == u'e' || c == u'E';
      }))
    return;  // no constant below 0 or above 65535, and none that is not whole
  QString out;  // the text with its words changed so far; empty while none is
  qsizetype copied = 0;
  for (qsizetype at = 0, end = 0; end < text.size(); at = end + 1) {
    end = std::find(text.cbegin() + at, text.cend(), u' ') - text.cbegin();
    const QStringView part = QStringView(text).sliced(at, end - at);
    if (!MayBeInteger(part))
      continue;
    bool integer = false;
    const qlonglong value = Integer(part, integer);
    if (!integer) {
      if (CodeGen::blockNumber > 0 && kExpr::IsNumeric(part.toString())) {
        Token::Failed(Foreign::Foreign(QStringLiteral("The number %1 is not written as a whole number: "
                                                      "the chip computes with whole numbers only"),
                                       {part.toString()}),
                      part.toString());
        return;
      }
      continue;
    }
    if (value > 65535 || value < -65535) {
      Token::Failed(Foreign::Foreign(QStringLiteral("Values greater than 65535 are not supported")),
                    part.toString());
      return;
    }
    if (value < 0 && at > 0) {
      out += QStringView(text).sliced(copied, at - copied);
      out += QString::number(value + 65536);
      copied = at + part.size();
    }
  }
  if (copied > 0)
    text = out + QStringView(text).sliced(copied);
}

}  // namespace

QString UnRpn(const QString& destination, QString text) {
  // The destination's register is free while its own value is computed:
  // the inner set-up lines' values are consumed by the line that assigns it.
  if (!destination.isEmpty())
    TempVars::TempVar_Free(destination);
  if (!WellFormed(text)) {
    Token::Failed(Foreign::Foreign(QStringLiteral("Unbalanced expression")),
                  Converter_Utility::UnTab(text));
    return text;
  }
  if (std::find(text.cbegin(), text.cend(), u'(') != text.cend()) {  // an operand alone has no group to rewrite
    RightOperands(text);
    text = InnermostGroups(text);
  }
  Shrink(text);
  TargetConstants(text);
  if (destination.isEmpty())
    return text;
  TempVars::TempVar_Used(destination);
  return destination + QStringLiteral(" = ") + text;
}

QString UnRpnFixOp(const QString& content) {
  QStringList parts = content.split(u',');
  return FixParts(parts.data(), parts.size());
}

void Expr_Shrink(bool& changed, QString& text, const QString& pattern, const QString& replacement) {
  // Each replacement is searched for again from the start, so a match that
  // the replacement completes is replaced too. Matches end in "1" and a
  // blank, which only ever stands at the end of a replacement and its
  // blank: so the text is rebuilt in one sweep, each new end tested. Most
  // texts hold no match at all, which the first test tells without copying.
  if (Text::find(text, pattern) < 0)
    return;
  const QString find = pattern + u' ';
  const QString padded = text + u' ';
  if (Text::find(padded, find) < 0)
    return;
  QString out;
  out.reserve(padded.size());
  for (const QChar c : padded) {
    out += c;
    while (Text::endsWith(out, find)) {
      out.chop(find.size());
      out += replacement;
      out += u' ';
      changed = true;
    }
  }
  out.chop(1);
  text = out;
}

}  // namespace Expr
