#include "converter/vardefs.h"

#include "converter/codegen_context.h"
#include "converter/converter_options.h"
#include "converter/output_buffer.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"
#include "foundations/utility.h"

namespace VarDefs {

namespace {

enum class Kind { None, Byte, Bit, Word };

struct Register {
  Kind kind = Kind::None;
  int n = 0;
};

Register Parse(const QString& name) {
  Register r;
  QString rest;
  if (Text::startsWith(name, QStringLiteral("bit"))) {
    r.kind = Kind::Bit;
    rest = name.mid(3);
  } else if (Text::startsWith(name, QStringLiteral("b"))) {
    r.kind = Kind::Byte;
    rest = name.mid(1);
  } else if (Text::startsWith(name, QStringLiteral("w"))) {
    r.kind = Kind::Word;
    rest = name.mid(1);
  } else {
    return {};
  }
  bool ok = false;
  r.n = rest.trimmed().toInt(&ok);
  if (!Utility::IsInteger(rest) || !ok || r.n < 0 || r.n > LAST_REGISTER)
    return {};
  return r;
}

void Grow(QList<bool>& used, int n) {
  if (n < 0)
    return;
  if (used.size() <= n)
    used.resize(n + 1, false);
  used[n] = true;
}

void Define(const QString& name) {
  const QString key = Text::foldCase(name);
  const auto at = symbolAt.constFind(key);
  if (at != symbolAt.cend()) {
    const QString& first = dSymbols[*at].name;
    if (first == name)
      Token::Failed(Foreign::Foreign(QStringLiteral("Duplicate variable definition")), name);
    else
      Token::Failed(
          Foreign::Foreign(
              QStringLiteral("Variables %1 and %2 differ only in the case of their letters"),
              {first, name}),
          name);
    return;
  }
  Symbol symbol{name, QString()};
  if (!KobrixVarName(name).isEmpty()) {
    VarUsed(name);
    symbol.registerName = name;
  }
  symbolAt.insert(key, dSymbols.size());
  dSymbols.append(symbol);
}

}  // namespace

void VarDefs_Init() {
  dSymbols.clear();
  symbolAt.clear();
  bVarUsed.clear();
  wVarUsed.clear();
}

void Reset() { VarDefs_Init(); }

void VarDefs() {
  CodeGen::EnterSub(QStringLiteral("VarDefs"));
  if (Converter_Options::flgDebugJsonSections)
    Converter_Utility::Print(QStringLiteral("; VarDefs ") + Token::w);
  while (Token::w == QLatin1String("{") && !Token::abort) {
    Token::Want(QStringLiteral("{"));
    QString name;
    while (Token::w != QLatin1String("}") && !Token::w.isEmpty() && !Token::abort) {
      const QString key = Token::s;
      Token::GetWord();
      Token::Want(QStringLiteral(":"));
      if (Text::same(key, QStringLiteral("name")))
        name = Token::s;
      Token::GetWord();
    }
    Token::Want(QStringLiteral("}"));
    if (!name.isEmpty() && !Token::abort)
      Define(name);
  }
  CodeGen::LeaveSub();
}

QString KobrixVarName(const QString& name) {
  return Parse(name).kind == Kind::None ? QString() : name;
}

void VarUsed(const QString& registerName) {
  const Register r = Parse(registerName);
  switch (r.kind) {
  case Kind::Byte:
    UsedB(r.n);
    UsedW(r.n / 2);
    break;
  case Kind::Bit:
    UsedB(r.n / 8);
    UsedW(r.n / 16);
    break;
  case Kind::Word:
    UsedW(r.n);
    UsedB(2 * r.n);
    UsedB(2 * r.n + 1);
    break;
  case Kind::None: break;
  }
}

void UsedB(int n) { Grow(bVarUsed, n); }

void UsedW(int n) { Grow(wVarUsed, n); }

QString VarDef_UnusedW() {
  int i = int(wVarUsed.indexOf(false));
  if (i < 0)
    i = int(wVarUsed.size());
  UsedW(i);
  UsedB(2 * i);
  UsedB(2 * i + 1);
  return QLatin1Char('w') + QString::number(i);
}

void VarDefs_CreateSymbols() {
  bool first = true;
  for (Symbol& symbol : dSymbols) {
    if (Text::same(symbol.name, symbol.registerName))
      continue;
    if (symbol.registerName.isEmpty())
      symbol.registerName = VarDef_UnusedW();
    if (first)
      Converter_Utility::Print(QString());
    first = false;
    Converter_Utility::Print(QStringLiteral("Symbol ") + symbol.name + Converter_Utility::Tab(32) +
                             QStringLiteral("= ") + symbol.registerName);
  }
}

}  // namespace VarDefs
