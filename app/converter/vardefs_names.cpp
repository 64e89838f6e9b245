// The names variables have in the program. A Scratch name that the model's
// compiler takes as a symbol stays as it is. Any other is written under a
// derived name: its letters and digits kept (accents dropped), every other
// character "_", with "v_" in front where it would still be a word the
// compiler or the program keeps for itself or would begin with a digit, cut to
// a length the compiler takes, and numbered "_2", "_3", ... where another
// variable has it already.
#include "converter/vardefs.h"

#include "converter/codegen.h"
#include "converter/compiler_words.h"
#include "foundations/text.h"

#include <QRegularExpression>
#include <QSet>

namespace VarDefs {

namespace {

// The compilers refuse a symbol of more than 31 characters; a derived name
// leaves room for its number.
constexpr int kLongestName = 31;
constexpr int kLongestBase = 27;

// What the scanner reads as one name, which the converter writes as it is.
bool IsPlainName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
  return name.size() <= kLongestName && plain.match(name).hasMatch();
}

// Labels and temporaries the converter writes into programs of the series:
// task starts, the start stub, the custom blocks' subroutines, local labels,
// the motor subroutines and the system words s_w0 to s_w7.
bool ProgramsOwn(const QString& name) {
  static const QRegularExpression w(QStringLiteral("^(start[0-7]|start0_entry)$"),
                                    QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression others(QStringLiteral("^(start|poweronreset)$"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression all(QStringLiteral("^(l[0-9]+_[0-9]+|updatemotor[a-d]|s_w[0-7])$"),
                                      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression sub(QStringLiteral("^sub([1-9][0-9]{0,8})$"),
                                      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch k = sub.match(name);
  return all.match(name).hasMatch() || (CodeGen::isW ? w : others).match(name).hasMatch() ||
         (k.hasMatch() && k.captured(1).toInt() <= CodeGen::labelNumber);
}

// b, w or bit and digits: a register's name, which a model without that
// register would still take for one.
bool LooksLikeRegister(const QString& name) {
  static const QRegularExpression r(QStringLiteral("^(b|w|bit)[0-9]+$"),
                                    QRegularExpression::CaseInsensitiveOption);
  return r.match(name).hasMatch();
}

bool Reserved(const CompilerWords::Build* build, const QString& name) {
  return (build && CompilerWords::Taken(*build, name)) || ProgramsOwn(name) ||
         LooksLikeRegister(name);
}

// The name with the project file's escapes read: "\u0008" is one character.
QString Unescaped(const QString& name) {
  QString text;
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (name[i] != u'\\' || i + 1 == name.size()) {
      text += name[i];
      continue;
    }
    const QChar c = name[++i];
    bool hex = false;
    const int code = name.mid(i + 1, 4).toInt(&hex, 16);
    if (c == u'u' && hex && i + 4 < name.size()) {
      text += QChar(code);
      i += 4;
    } else {
      text += QStringLiteral("bfnrt").contains(c) ? QChar(u' ') : c;
    }
  }
  return text;
}

// Letters and digits kept, accents dropped, every other character "_".
QString Readable(const QString& name) {
  QString base;
  for (const QChar c : Unescaped(name).normalized(QString::NormalizationForm_KD)) {
    if (c.category() == QChar::Mark_NonSpacing)
      continue;
    const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                      (c >= u'0' && c <= u'9') || c == u'_';
    base += kept ? c : QChar(u'_');
  }
  return base;
}

QString Derived(const CompilerWords::Build* build, const QString& name, const QSet<QString>& used) {
  QString base = Readable(name);
  if (base.isEmpty() || base.front().isDigit() || Reserved(build, base))
    base.prepend(QStringLiteral("v_"));
  base.truncate(kLongestBase);
  QString candidate = base;
  for (int n = 2; used.contains(Text::foldCase(candidate)) || Reserved(build, candidate); ++n)
    candidate = base + u'_' + QString::number(n);
  return candidate;
}

}  // namespace

void GiveProgramNames() {
  const CompilerWords::Build* build = CompilerWords::For(CodeGen::model->compiler);
  QSet<QString> used;  // the program names given, their letters folded
  // A name that needs no change keeps it, whatever stands before it.
  for (Symbol& symbol : dSymbols) {
    if (!symbol.registerName.isEmpty() ||
        (IsPlainName(symbol.name) && !Reserved(build, symbol.name))) {
      symbol.programName = symbol.name;
      used.insert(Text::foldCase(symbol.name));
    }
  }
  renamed = false;
  for (Symbol& symbol : dSymbols) {
    if (!symbol.programName.isEmpty())
      continue;
    symbol.programName = Derived(build, symbol.name, used);
    used.insert(Text::foldCase(symbol.programName));
    renamed = true;
  }
}

}  // namespace VarDefs
