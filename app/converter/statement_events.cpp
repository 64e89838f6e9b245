#include "converter/statement.h"

#include "converter/codegen.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

namespace Statement {

namespace {

using CodeGen::Emit;

QString Quoted(const QString& message) { return u'"' + message + u'"'; }

// The custom block of that name (the last defined of its name); 0 for none.
int CustomBlock(const QString& name) { return CodeGen::labelAt.value(Text::foldCase(name), 0); }

// The task indices that wait for the message, in rising order.
QList<int> Receivers(const QString& message) {
  QList<int> tasks;
  for (qsizetype i = 0; i < CodeGen::broadcastTaskMessage.size(); ++i)
    if (Text::same(CodeGen::broadcastTaskMessage[i], message))
      tasks.append(int(i));
  return tasks;
}

// The comment line of a broadcast of the current token's message; the tasks
// that wait for it, in rising order. In a conversion that a task's opening
// will refuse, a broadcast writes nothing: its lines would be dropped, and
// many broadcasts to many receivers would write as many lines as both
// multiplied.
QList<int> Announce(const char* kind) {
  if (CodeGen::LeaveOutBroadcast())
    return {};
  const QList<int> tasks = Receivers(Token::s);
  Emit(QStringLiteral("; Broadcast ") + Quoted(Token::s) + QLatin1String(kind) +
       (tasks.isEmpty() ? QStringLiteral(" - No task waiting on this broadcast") : QString()));
  return tasks;
}

}  // namespace

void Scratch_Event_whenGreenFlag() {
  CodeGen::EnterStatement(QString());
  CodeGen::Block_Start_Single(false);
  CodeGen::LeaveStatement();
}

void Scratch_Event_whenIReceive() {
  CodeGen::EnterStatement(QString());
  // The single task of these models cannot suspend itself to wait.
  if (!CodeGen::isW)
    Token::Failed(Foreign::Foreign(QStringLiteral(
                      "KOBRIX devices without multi-tasking cannot wait for a broadcast")),
                  QString());
  CodeGen::Block_Start_WhenIReceive(Token::s);
  Token::GetWord();
  CodeGen::LeaveStatement();
}

void Scratch_Broadcast() {
  CodeGen::EnterStatement(QString());
  for (int i : Announce(""))
    Emit(QStringLiteral("Resume ") + QString::number(i));
  Token::GetWord();
  CodeGen::LeaveStatement();
}

void Scratch_doBroadcastAndWait() {
  CodeGen::EnterStatement(QString());
  const QList<int> tasks = Announce(" and Wait");
  const auto flag = [](int i) { return CodeGen::broadcastTaskVar.value(i); };
  for (int i : tasks)
    Emit(QStringLiteral("Poke ") + flag(i) + QStringLiteral(", 1 : Resume ") + QString::number(i));
  if (!tasks.isEmpty()) {
    // Each pass lets the other tasks run, then reads the flag under the lock.
    TempVars::varLocked = true;
    const QString t = TempVars::TempVar_Find(QString(), QString());
    for (int i : tasks) {
      Emit(QStringLiteral("Do"));
      Emit(QStringLiteral(">"));
      CodeGen::Block_UnLock(true);
      CodeGen::Block_Lock(true);
      Emit(QStringLiteral("Peek ") + flag(i) + QStringLiteral(", ") + t);
      Emit(QStringLiteral("<"));
      Emit(QStringLiteral("Loop Until ") + t + QStringLiteral(" = 0 "));
    }
    CodeGen::Block_UnLock(true);
  }
  Token::GetWord();
  CodeGen::LeaveStatement();
}

void Scratch_procDef() {
  CodeGen::EnterStatement(QString());
  const QString name = Token::s;
  if (name.contains(u' ')) {
    // A block with inputs: neither it nor the blocks below it write lines.
    Scratch_Ignore();
    CodeGen::LeaveStatement();
    return;
  }
  CodeGen::Block_Start_Subroutine(CustomBlock(name), name);
  // The rest of the definition, up to and with its "]".
  for (int depth = 0; depth >= 0;) {
    Token::GetWord();
    if (Token::w.isEmpty() || Token::abort) {
      Token::Want(QStringLiteral("]"));
      break;
    }
    if (Token::w == QLatin1String("["))
      ++depth;
    else if (Token::w == QLatin1String("]"))
      --depth;
  }
  if (!Token::w.isEmpty())
    Token::GetWord();
  if (Token::w == QLatin1String("[")) {
    // The next block of the script: its "]" stands in for the definition's,
    // which is already read.
    CodeGen::EnterStatement(QString());
    Statement(QString());
    CodeGen::LeaveStatement();
  } else {
    Token::PushWord(QStringLiteral("]"));
  }
  CodeGen::LeaveStatement();
}

void Scratch_call() {
  CodeGen::EnterStatement(QString());
  const QString name = Token::s;
  if (name.contains(u' ')) {
    Token::Failed(QStringLiteral("Cannot have parameters for user defined blocks"), QString());
  } else {
    const int k = CustomBlock(name);
    if (k == 0)
      Token::Failed(QStringLiteral("No such user defined block"), QString());
    else
      Emit(QStringLiteral("Gosub Sub") + QString::number(k) + QStringLiteral(" ; ") + name);
  }
  SkipToBlockEnd();
  CodeGen::LeaveStatement();
}

}  // namespace Statement
