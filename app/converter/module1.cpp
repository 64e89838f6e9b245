/*
 * Reads an operator or a variable name from the token stream and moves past it, giving text ready
 * for a program line. VarName passes each name through VarDefs::ProgramName and then CheckName.
 */
#include "converter/module1.h"

#include "converter/codegen_context.h"
#include "converter/tokenizer.h"
#include "converter/vardefs.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <algorithm>

namespace Module1 {

QString MathOp() {
  CodeGen::EnterSub(QStringLiteral("MathOp"));
  QString word = Token::s;
  // A view into the current token, so it is compared before GetWord moves on; word is a copy.
  const QStringView read = Token::s;
  if (read == u"\\/")
    word = QStringLiteral("/");
  else if (read == u"%")
    word = QStringLiteral("//");
  Token::GetWord();
  CodeGen::LeaveSub();
  return word;
}

QString VarName() {
  CodeGen::EnterSub(QStringLiteral("VarName"));
  QString name;
  if (Token::w == QLatin1String("[")) {
    Token::Want(QStringLiteral("["));
    // In ["readVariable", "x"] the opcode is skipped and x is the name.
    if (Text::same(Token::s, QStringLiteral("readVariable")))
      Token::GetWord();
    name = Token::s;
    Token::GetWord();
    Token::Want(QStringLiteral("]"));
  } else {
    name = Token::s;
    Token::GetWord();
  }
  name = VarDefs::ProgramName(name);
  // Checked after the conversion, as this is the form that gets printed; a refused name is still
  // returned, with the error already reported.
  CheckName(name);
  CodeGen::LeaveSub();
  return name;
}

bool CheckName(const QString& name) {
  if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c == u';' || c == u':'; }))
    return true;
  Token::Failed(Foreign::Foreign(QStringLiteral("The variable name %1 cannot hold \";\" or \":\""), {name}),
                name);
  return false;
}

}  // namespace Module1
