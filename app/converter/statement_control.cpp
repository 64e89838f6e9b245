#include "converter/statement.h"

#include "converter/codegen.h"
#include "converter/converter_options.h"
#include "converter/expr.h"
#include "converter/json.h"
#include "converter/kexpr.h"
#include "converter/loopvars.h"
#include "converter/module1.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"
#include "foundations/text.h"

namespace Statement {

namespace {

using CodeGen::Emit;
void Indent() { Emit(QStringLiteral(">")); }
void Outdent() { Emit(QStringLiteral("<")); }
void Lock() { CodeGen::Block_Lock(true); }
void UnLock() { CodeGen::Block_UnLock(true); }

// The loop exit of repeat-until and wait-until when the condition holds
// temporaries: the sticky section ends on both roads.
void LockedExit(const QString& c) {
  Emit(QStringLiteral("If ") + c + QStringLiteral(" Then"));
  Indent();
  UnLock();
  Emit(QStringLiteral("Exit"));
  Outdent();
  Emit(QStringLiteral("End If"));
  UnLock();
}

// "If", the condition and the Then branch; true when the condition holds
// temporaries, whose sticky section each branch then ends first.
bool Then(const QString& branch) {
  const QString c = Expr::BooleanExpr();
  const bool locked = TempVars::varLocked;
  Emit(QStringLiteral("If ") + c + QStringLiteral(" Then"));
  Indent();
  if (locked)
    UnLock();
  Statement(branch);
  Outdent();
  return locked;
}

// The Else branch, with the statement of that name when there is one.
void Else(bool locked, const QString& branch) {
  Emit(QStringLiteral("Else"));
  Indent();
  if (locked)
    UnLock();
  if (!branch.isEmpty())
    Statement(branch);
  Outdent();
}

// A stop inside a loop or an if block: the statements around it still
// close, so that the program holds whole structures and the other roads
// through them still run.
bool InsideAnotherBlock() {
  const CodeGen::NameStack& open = CodeGen::statList;
  for (qsizetype i = 0; i + 1 < open.size(); ++i)
    for (const char* name : {"doForever", "doRepeat", "doUntil", "doIf", "doIfElse"})
      if (Text::same(open[i], QLatin1String(name)))
        return true;
  return false;
}

}  // namespace

void Scratch_doForever() {
  CodeGen::EnterStatement(QString());
  Emit(QStringLiteral("Do"));
  Indent();
  JSON::Statements();
  Outdent();
  Emit(QStringLiteral("Loop"));
  CodeGen::LeaveStatement();
}

void Scratch_doIf() {
  CodeGen::EnterStatement(QString());
  const bool locked = Then(QStringLiteral("doIf_Then"));
  if (locked)
    Else(true, QString());  // the road where the condition is false leaves the sticky section too
  Emit(QStringLiteral("End If"));
  CodeGen::LeaveStatement();
}

void Scratch_doIfElse() {
  CodeGen::EnterStatement(QString());
  Else(Then(QStringLiteral("doIfElse_Then")), QStringLiteral("doIfElse_Else"));
  Emit(QStringLiteral("End If"));
  CodeGen::LeaveStatement();
}

void Scratch_doRepeat() {
  CodeGen::EnterStatement(QString());
  // The count rests in the block's RAM word while the body runs: the body's
  // statements reuse the temporaries, and other tasks may run.
  const int owner = LoopVars::BlockOwner(CodeGen::blockNumber);
  const QString loc = LoopVars::LoopVar_Find(owner);
  const QString e = Expr::Expr();
  const QString t = TempVars::TempVar_Find(e, QString());
  if (t != e)
    Emit(t + QStringLiteral(" = ") + e);
  Emit(QStringLiteral("Do Until ") + t + QStringLiteral(" = 0"));
  Indent();
  Emit(QStringLiteral("Poke ") + loc + QStringLiteral(", Word ") + t);
  UnLock();
  JSON::Statements();
  Lock();
  Emit(QStringLiteral("Peek ") + loc + QStringLiteral(", Word ") + t);
  Emit(QStringLiteral("Dec ") + t);
  Outdent();
  Emit(QStringLiteral("Loop"));
  UnLock();
  LoopVars::LoopVar_Free(owner, loc);
  CodeGen::LeaveStatement();
}

void Scratch_doUntil() {
  CodeGen::EnterStatement(QString());
  Emit(QStringLiteral("Do"));
  Indent();
  const QString c = Expr::BooleanExpr();
  if (TempVars::varLocked)
    LockedExit(c);
  else
    Emit(QStringLiteral("If ") + c + QStringLiteral(" Then Exit"));
  JSON::Statements();
  Outdent();
  Emit(QStringLiteral("Loop"));
  CodeGen::LeaveStatement();
}

void Scratch_doWaitUntil() {
  CodeGen::EnterStatement(QString());
  Emit(QStringLiteral("Do"));
  Indent();
  const QString c = Expr::BooleanExpr();
  if (TempVars::varLocked) {
    LockedExit(c);
    Outdent();
    Emit(QStringLiteral("Loop"));
  } else {
    Outdent();
    Emit(QStringLiteral("Loop Until ") + c);
  }
  CodeGen::LeaveStatement();
}

void Scratch_setVar() {
  CodeGen::EnterStatement(QString());
  const QString v = Module1::VarName();
  const QString e = Expr::Expr();
  Emit(v + QStringLiteral(" = ") + e);
  CodeGen::LeaveStatement();
}

void Scratch_changeVar() {
  CodeGen::EnterStatement(QString());
  const QString v = Module1::VarName();
  const QString e = Expr::Expr();
  const bool number = kExpr::IsNumeric(e);
  if (number && e.startsWith(u'-'))
    Emit(v + QStringLiteral(" = ") + v + QStringLiteral(" - ") + e.mid(1));
  else if (!number && e.contains(u' '))
    // Target expressions run strictly from left to right: v must come last.
    Emit(v + QStringLiteral(" = ") + e + QStringLiteral(" + ") + v);
  else
    Emit(v + QStringLiteral(" = ") + v + QStringLiteral(" + ") + e);
  CodeGen::LeaveStatement();
}

void Scratch_wait() {
  CodeGen::EnterStatement(QString());
  CodeGen::EmitPause(Expr::Seconds());
  CodeGen::LeaveStatement();
}

void Scratch_stopScripts() {
  CodeGen::EnterStatement(QString());
  Token::GetWord();
  Emit(QStringLiteral("End"));
  if (!InsideAnotherBlock()) {
    // The rest of the script writes nothing.
    if (CodeGen::blockRepeat && Converter_Options::flgAvoidBlockGotoCommands)
      CodeGen::Block_End();
    else
      CodeGen::Block_Stop();
  }
  CodeGen::LeaveStatement();
}

}  // namespace Statement
