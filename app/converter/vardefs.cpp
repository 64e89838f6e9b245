/*
 * Collects variable names from the token stream and ties them to registers in two phases. While
 * the lists are read, a variable named like a register claims it at once and any other is stored
 * without one; CreateSymbols then fills the gaps, so it must run after the last list has been
 * read. Both phases share the two usage maps, which have to agree on how bytes and words overlap,
 * and symbolAt, whose positions hold only while dSymbols is appended to and never reordered.
 */
#include "converter/vardefs.h"

#include "converter/codegen.h"
#include "converter/compiler_words.h"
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

// The "bit" prefix is tested before "b", which it also begins with. A name without a valid number
// after its prefix, such as "b" or "balance", gives Kind::None.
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
  if (!Utility::IsInteger(rest) || !ok || r.n < 0)
    return {};
  return r;
}

// The list grows on demand, so an index past its end means a free register; negative numbers are
// ignored.
void Grow(QList<bool>& used, int n) {
  if (n < 0)
    return;
  if (used.size() <= n)
    used.resize(n + 1, false);
  used[n] = true;
}

// A name whose folded form is already present is reported and not added, so the first definition
// keeps its place.
void Define(const QString& name, int owner) {
  const QString key = Text::foldCase(name);
  const auto at = symbolAt.constFind(key);
  if (at != symbolAt.cend()) {
    const Symbol& first = dSymbols[*at];
    if (first.name != name)
      Token::Failed(
          Foreign::Foreign(
              QStringLiteral("Variables %1 and %2 differ only in the case of their letters"),
              {first.name, name}),
          name);
    else if (first.owner == owner)
      Token::Failed(Foreign::Foreign(QStringLiteral("Duplicate variable definition")), name);
    else  // Scratch keeps the two apart; one word of the chip cannot
      Token::Failed(Foreign::Foreign(QStringLiteral("Variable %1 is defined in two sprites, or in a "
                                                    "sprite and the stage; rename one of them"),
                                     {name}),
                    name);
    return;
  }
  Symbol symbol{name, QString(), QString(), owner};
  // Claimed now, so that no variable without a register of its own is handed this one later.
  if (!KobrixVarName(name).isEmpty()) {
    VarUsed(name);
    symbol.registerName = name;
  }
  // The size before the append is the position the new symbol gets, so the insert must come first.
  symbolAt.insert(key, dSymbols.size());
  dSymbols.append(symbol);
}

// The Scratch name in a comment: a control character would be taken for one
// of the generator's markers.
QString Commented(const QString& name) {
  QString text = name;
  for (QChar& c : text)
    if (c.unicode() < 32)
      c = u'_';
  return text;
}

// One list of variable objects, from the current "{" up to the last "}".
void ReadList(int owner) {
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
      // The last "name" of an object counts; an object without one, or with an empty one, defines
      // nothing.
      if (Text::same(key, QStringLiteral("name")))
        name = Token::s;
      Token::GetWord();
    }
    Token::Want(QStringLiteral("}"));
    if (!name.isEmpty() && !Token::abort)
      Define(name, owner);
  }
  CodeGen::LeaveSub();
}

}  // namespace

void VarDefs_Init() {
  dSymbols.clear();
  symbolAt.clear();
  spriteLists = 0;
  renamed = false;
  bVarUsed.clear();
  wVarUsed.clear();
}

void Reset() { VarDefs_Init(); }

void VarDefs() { ReadList(0); }

// Incremented before use, so the first sprite is owner 1 and 0 stays the stage's.
void SpriteVarDefs() { ReadList(++spriteLists); }

QString KobrixVarName(const QString& name) {
  const CompilerWords::Build* build = CompilerWords::For(CodeGen::model->compiler);
  return build && CompilerWords::IsRegister(*build, name) ? name : QString();
}

// For example, b5 also takes w2, bit17 takes b2 and w1, and w3 takes b6 and b7.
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
  // The first gap, or the end of the list when there is none: with only b5 used, the calls return
  // w0, w1, then w3.
  int i = int(wVarUsed.indexOf(false));
  if (i < 0)
    i = int(wVarUsed.size());
  UsedW(i);
  UsedB(2 * i);
  UsedB(2 * i + 1);
  return QLatin1Char('w') + QString::number(i);
}

void VarDefs_CreateSymbols() {
  // Must come first, since the lines below print programName.
  GiveProgramNames();
  bool first = true;
  for (Symbol& symbol : dSymbols) {
    // A variable that is itself a register needs no Symbol line.
    if (Text::same(symbol.name, symbol.registerName))
      continue;
    if (symbol.registerName.isEmpty())
      symbol.registerName = VarDef_UnusedW();
    if (first)
      Converter_Utility::Print(QString());
    first = false;
    QString line = QStringLiteral("Symbol ") + symbol.programName + Converter_Utility::Tab(32) +
                   QStringLiteral("= ") + symbol.registerName;
    if (symbol.programName != symbol.name)
      line += QStringLiteral(" ; ") + Commented(symbol.name);
    Converter_Utility::Print(line);
  }
}

QString ProgramName(const QString& name) {
  if (!renamed)
    return name;
  const auto at = symbolAt.constFind(Text::foldCase(name));
  return at == symbolAt.cend() ? name : dSymbols[*at].programName;
}

}  // namespace VarDefs
