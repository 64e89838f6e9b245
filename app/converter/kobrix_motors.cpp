#include "converter/kobrix.h"

#include "converter/codegen.h"
#include "converter/expr.h"
#include "converter/loopvars.h"
#include "converter/output_buffer.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"


namespace Kobrix {

namespace {

// The command for the motor's subroutine. The subroutine closes the sticky
// section that taking t opened, so the statement's end must not.
void Command(const QString& t, const QString& code, const QString& letter, const QString& comment) {
  CodeGen::Emit(t + QStringLiteral(" = ") + code + QStringLiteral(" : Gosub UpdateMotor") + letter +
                QStringLiteral(" ; ") + comment);
  TempVars::varLocked = false;
}

// A block of one motor and one command code.
void MotorCommand(const QString& code, const QString& comment) {
  CodeGen::EnterStatement(QString());
  const QString t = TempVars::TempVar_Find(QString(), QString());
  Command(t, code, KOBRIX_Menu_Motor(), comment);
  CodeGen::LeaveStatement();
}

// "Select Case" on the subject, its cases one level deeper.
void SelectCase(const QString& subject, const QStringList& cases) {
  CodeGen::Emit(QStringLiteral("Select Case ") + subject);
  CodeGen::Emit(QStringLiteral(">"));
  for (const QString& line : cases)
    CodeGen::Emit(line);
  CodeGen::Emit(QStringLiteral("<"));
  CodeGen::Emit(QStringLiteral("End Select"));
}

bool IsStartLabel(const QString& line) {
  for (const char* label : {"Start0:", "Start:", "PowerOnReset:"})
    if (Text::same(line, QLatin1String(label)))
      return true;
  return false;
}

// Where the state bytes are cleared once at power-on: right after the first
// start label, unless the first task is a when-I-receive task (only the W
// series have them), which jumps back to its start after every broadcast.
// That jump then goes past the clearing, to Start0_Entry: the task's own label
// when the start stub stands in front of the subroutines, else one put after
// the clearing. The index returned is the line the clearing goes in front of.
qsizetype ClearingAt(QStringList& text, qsizetype start) {
  if (CodeGen::firstTaskLoop >= 0) {
    text[CodeGen::firstTaskLoop] += QStringLiteral("_Entry");
    if (!CodeGen::hadSubroutines)
      Converter_Utility::InsertLines(start + 1, {QStringLiteral("Start0_Entry:")});
  }
  return start + 1;
}

}  // namespace

void KOBRIX_motorOn() { MotorCommand(QStringLiteral("4"), QStringLiteral("On")); }
void KOBRIX_motorOff() { MotorCommand(QStringLiteral("0"), QStringLiteral("Off")); }

void KOBRIX_motorOnFor() {
  CodeGen::EnterStatement(QString());
  const QString t = TempVars::TempVar_Find(QString(), QString());
  const QString letter = KOBRIX_Menu_Motor();
  Command(t, QStringLiteral("4"), letter, QStringLiteral("On"));
  CodeGen::EmitPause(Expr::Seconds());
  TempVars::varLocked = false;
  CodeGen::Block_Lock(true);
  Command(t, QStringLiteral("0"), letter, QStringLiteral("Off"));
  CodeGen::LeaveStatement();
}

void KOBRIX_setMotorDirection() {
  CodeGen::EnterStatement(QString());
  const QString t = TempVars::TempVar_Find(QString(), QString());
  const QString letter = KOBRIX_Menu_Motor();
  const QString word = Token::s;  // the comment keeps the project's own word
  Command(t, KOBRIX_Menu_MotorDirection(), letter, word);
  CodeGen::LeaveStatement();
}

void KOBRIX_UpdateMotor(const QString& letter) {
  // Every motor a block names gets its subroutine, whatever the project's
  // saved motor menu lists: the blocks call it.
  if (letter.size() != 1 || !Text::contains(CodeGen::updateMotor, letter))
    return;
  CodeGen::blockNumber = LoopVars::LOOPVAR_MOT;
  TempVars::TempVar_Init();
  TempVars::varLocked = true;  // the callers opened the sticky section
  const QString command = TempVars::TempVar_Find(QString(), QString());
  const QString state = TempVars::TempVar_Find(QString(), QString());
  const QString loc = LoopVars::LoopVarByte_Find(LoopVars::LOOPVAR_MOT);
  const int first = (letter[0].toUpper().unicode() - u'A') * 2;
  const QString pin1 = QStringLiteral("B.") + QString::number(first);
  const QString pin2 = QStringLiteral("B.") + QString::number(first + 1);
  using CodeGen::Emit;
  Emit(QString());
  Emit(QStringLiteral("UpdateMotor") + letter.toUpper() + u':');
  Emit(QStringLiteral(">"));
  Emit(QStringLiteral("Peek ") + loc + QStringLiteral(", ") + state);
  SelectCase(command,
             {QStringLiteral("Case 0 : ") + state + QStringLiteral(" = ") + state +
                  QStringLiteral(" & %01       ; Off"),
              QStringLiteral("Case 1 : ") + state +
                  QStringLiteral(" =        %10       ; On Forward"),
              QStringLiteral("Case 2 : ") + state +
                  QStringLiteral(" =        %11       ; On Backward"),
              QStringLiteral("Case 3 : ") + state + QStringLiteral(" = ") + state +
                  QStringLiteral(" & %01 ^ %11 ; On Reverse"),
              QStringLiteral("Case 4 : ") + state + QStringLiteral(" = ") + state +
                  QStringLiteral(" | %10       ; On")});
  Emit(QStringLiteral("Poke ") + loc + QStringLiteral(", ") + state);
  SelectCase(state, {QStringLiteral("Case %10 : High ") + pin1 + QStringLiteral(" : Low  ") + pin2 +
                         QStringLiteral("   ; Forward"),
                     QStringLiteral("Case %11 : Low  ") + pin1 + QStringLiteral(" : High ") + pin2 +
                         QStringLiteral("   ; Backward"),
                     QStringLiteral("Else     : Low  ") + pin1 + QStringLiteral(" : Low  ") + pin2 +
                         QStringLiteral("   ; Halt")});
  CodeGen::Block_UnLock(true);
  Emit(QStringLiteral("Return"));
  Emit(QStringLiteral("<"));
}

void KOBRIX_ClearMotorStates() {
  QStringList clears;
  for (qsizetype loc = LoopVars::loopVar.size() - 1; loc >= 0; --loc)
    if (LoopVars::loopVar[loc] == LoopVars::LOOPVAR_MOT)
      clears << QStringLiteral("  Poke ") + QString::number(loc) + QStringLiteral(", 0");
  QStringList& text = Converter_Utility::basText;
  for (qsizetype i = 0; i < text.size() && !clears.isEmpty(); ++i) {
    if (IsStartLabel(text[i])) {
      Converter_Utility::InsertLines(ClearingAt(text, i), clears);
      return;
    }
  }
}

}  // namespace Kobrix
