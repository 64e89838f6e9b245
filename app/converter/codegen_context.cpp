#include "converter/codegen_context.h"

#include "converter/codegen.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"

#include <algorithm>

namespace CodeGen {

QString SubList() {
  QString text;
  for (auto it = subList.crbegin(); it != subList.crend(); ++it)
    text += *it + QLatin1Char(' ');
  return text;
}

namespace {

// A report names the innermost few contexts: the walk of a deeply nested
// project would fill the dialog with them.
constexpr int kShownNames = 8;

QString Innermost(QString names) {
  qsizetype end = 0;
  for (int n = 0; n < kShownNames && end >= 0; ++n)
    end = names.indexOf(u' ', end + (n > 0));
  if (end >= 0 && end + 1 < names.size())
    names = names.left(end + 1) + QStringLiteral("...");
  return names;
}

}  // namespace

QString TopSub() {
  // From the second character on, so that a statement at the top of the
  // stack still names itself.
  const QString all = SubList();
  const qsizetype at = all.indexOf(QLatin1String("Statement"), 1, Qt::CaseInsensitive);
  if (at < 0)
    return Innermost(all);
  QString top = all.left(at);
  while (!top.isEmpty() && top.back().isSpace())
    top.chop(1);
  return Innermost(top);
}

bool NestedTooDeep() {
  Token::Failed(Foreign::Foreign(QStringLiteral("Blocks are nested more than %1 levels deep"),
                                 {QString::number(MAX_NESTING)}),
                QString());
  return false;
}

void EnterStatement(const QString& name) {
  QString statement = name;
  if (statement.isEmpty()) {
    const qsizetype colon = std::find(Token::s.cbegin(), Token::s.cend(), u':') - Token::s.cbegin();
    statement = colon == Token::s.size() ? Token::s : Token::Part(0, colon);  // up to its first colon
    Token::GetWord();
  }
  EnterSub(statement);
  statList.append(statement);
}

void LeaveStatement() {
  Block_UnLock(TempVars::varLocked);
  LeaveSub();
  blockStatement = TopStatement();
  if (!statList.isEmpty())
    statList.removeLast();
}

QString TopStatement() { return statList.isEmpty() ? QString() : statList.last(); }

}  // namespace CodeGen
