/*
 * Walks the scripts ahead of the code pass and collects what that pass needs early: the message
 * each waiting task listens for, whether any broadcast waits for its receivers, and the number of
 * each custom block. A broadcast or call can then name a task or subroutine that is defined
 * further on.
 */
#include "converter/statement.h"

#include "converter/codegen.h"
#include "converter/json.h"
#include "converter/tokenizer.h"
#include "foundations/text.h"

namespace Statement {

// The task counter counts exactly the scripts for which the code pass opens a
// task, in the same order, so a message's index is its waiting task's index.
void Statement_IdentifyBroadcastCommands() {
  CodeGen::EnterSub(QStringLiteral("Statement_IdentifyBroadcastCommands"));
  const QString opcode = Token::s;
  if (Token::w == QLatin1String("[")) {
    if (CodeGen::EnterNesting()) {
      Token::Want(QStringLiteral("["));
      JSON::Statements_IdentifyBroadcastCommands();
      Token::Want(QStringLiteral("]"));
    }
    // Called whether or not the nesting was granted, as in Statement.
    CodeGen::LeaveNesting();
    CodeGen::LeaveSub();
    return;
  }
  if (Text::same(opcode, QStringLiteral("whenGreenFlag"))) {
    ++CodeGen::broadcastBlockNumber;
  } else if (Text::same(opcode, QStringLiteral("whenIReceive"))) {
    Token::GetWord();
    QStringList& messages = CodeGen::broadcastTaskMessage;
    // Green-flag scripts advance the counter but store nothing: with the counter at 1 and an empty
    // list, the list grows to 2 and index 0 stays an empty message.
    if (messages.size() <= CodeGen::broadcastBlockNumber)
      messages.resize(CodeGen::broadcastBlockNumber + 1);
    messages[CodeGen::broadcastBlockNumber] = Token::s;
    ++CodeGen::broadcastBlockNumber;
  } else if (Text::same(opcode, QStringLiteral("broadcast:"))) {
    Token::GetWord();
  } else if (Text::same(opcode, QStringLiteral("doBroadcastAndWait"))) {
    CodeGen::broadcastOnWaitUsed = true;
    Token::GetWord();
  } else if (Text::same(opcode, QStringLiteral("procDef"))) {
    Token::GetWord();
    ++CodeGen::labelNumber;
    CodeGen::labelList.append(Token::s);
    // A repeated name replaces the earlier number.
    CodeGen::labelAt.insert(Text::foldCase(Token::s), CodeGen::labelNumber);
  } else if (Text::same(opcode, QStringLiteral("null"))) {
    Token::GetWord();
  }
  SkipToBlockEnd();
  CodeGen::LeaveSub();
}

}  // namespace Statement
