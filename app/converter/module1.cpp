#include "converter/module1.h"

#include "converter/codegen_context.h"
#include "converter/tokenizer.h"
#include "foundations/text.h"

namespace Module1 {

QString MathOp() {
  CodeGen::EnterSub(QStringLiteral("MathOp"));
  QString word = Token::s;
  if (word == QLatin1String("\\/"))
    word = QStringLiteral("/");
  else if (word == QLatin1String("%"))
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
    if (Text::same(Token::s, QStringLiteral("readVariable")))
      Token::GetWord();
    name = Token::s;
    Token::GetWord();
    Token::Want(QStringLiteral("]"));
  } else {
    name = Token::s;
    Token::GetWord();
  }
  CodeGen::LeaveSub();
  return name;
}

}  // namespace Module1
