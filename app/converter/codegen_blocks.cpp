/*
 * Opens and closes the tasks and subroutines of the generated program, with blockNumber as the
 * state that decides whether Emit writes. Opening a block first closes the one before it through
 * Block_End, which adds a closing line where one is needed and hands over to Block_Stop. Nothing
 * here closes the last block by itself, so the caller has to. CodeGen_Init must run after the
 * model name is set, because the labels, closing lines and task limit follow from the model.
 */
#include "converter/codegen.h"

#include "converter/converter_options.h"
#include "converter/kobrix.h"
#include "converter/output_buffer.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

namespace CodeGen {

namespace {

int TaskIndex() { return blockNumber - 1; }

QString TaskIndexText() { return QString::number(TaskIndex()); }

void OpenBlockBody() {
  Emit(QStringLiteral(">"));
  blockRepeat = false;
  blockStatement.clear();
  localLabel = 0;
}

int MostTasks() { return model->tasks; }

// A task beyond the model's count refuses the conversion.
void RefuseTask() {
  if (!isW) {
    Token::Failed(
        Foreign::Foreign(QStringLiteral(
            "Only one Scratch event block allowed on KOBRIX devices without multi-tasking")),
        QString());
    return;
  }
  const QString message = MostTasks() == 4 ? QStringLiteral("Only four Scratch event blocks allowed for %1")
                                           : QStringLiteral("Only eight Scratch event blocks allowed for %1");
  Token::Failed(Foreign::Foreign(message, {Kobrix::KOBRIX_KobrixType}), QString());
}

}  // namespace

void CodeGen_Init() {
  blockNumber = 0;
  pushSubBlockNumber = 0;
  blockStatement.clear();
  blockRepeat = false;
  localLabel = 0;
  hadSubroutines = false;
  firstTaskLoop = -1;
  model = &Models::For(Kobrix::KOBRIX_KobrixType);
  isW = model->multitasking;
  basIndent = 0;
  hadBlankLine = false;
  statList.clear();
  subList.clear();
  nesting = 0;
  updateMotor.clear();
  broadcastBlockNumber = 0;
  broadcastTaskMessage.clear();
  broadcastOnWaitUsed = false;
  broadcastLeftOut = false;
  labelNumber = 0;
  labelList = QStringList{QString()};
  labelAt.clear();
}

// CodeGen_Init looks up a model from the current name, so the model is cleared after it;
// broadcastTaskVar is emptied only here.
void Reset() {
  CodeGen_Init();
  model = &Models::For(QString());
  isW = false;
  broadcastTaskVar.clear();
}

void Block_Start_Single(bool) {
  Block_End();
  // A closed task left its number negated: after task 2 the value is -2, which becomes 2 and then
  // 3 for the new task.
  if (blockNumber < 0)
    blockNumber = -blockNumber;
  ++blockNumber;
  Emit(QString());
  if (isW) {
    // The stub before the subroutines has already used the label Start0, and its Goto leads here.
    if (blockNumber == 1 && hadSubroutines)
      Emit(QStringLiteral("Start0_Entry:"));
    else
      Emit(QStringLiteral("Start") + TaskIndexText() + QLatin1Char(':'));
    if (blockNumber > MostTasks())
      RefuseTask();
  } else if (blockNumber == 1) {
    Emit(QStringLiteral("Start:"));
  } else {
    RefuseTask();
  }
  OpenBlockBody();
}

bool LeaveOutBroadcast() {
  if (broadcastBlockNumber <= MostTasks())
    return false;
  // Outside an open block the lines would not have been written anyway, so only an open one
  // counts.
  broadcastLeftOut = broadcastLeftOut || blockNumber > 0;
  return true;
}

void CheckTaskCount() {
  if (broadcastLeftOut)
    RefuseTask();
}

void Block_Start_WhenIReceive(const QString& message) {
  Block_Start_Single(false);
  // Set after Block_Start_Single, which closes the previous block by its own flag and then clears
  // it.
  blockRepeat = true;
  if (Converter_Options::flgAvoidBlockGotoCommands) {
    Emit(QStringLiteral("Do"));
    Emit(QStringLiteral(">"));
  }
  Emit(QStringLiteral("; Wait for broadcast of \"") + message + QLatin1Char('"'));
  if (broadcastOnWaitUsed)
    Emit(QStringLiteral("Poke ") + broadcastTaskVar.value(TaskIndex()) + QStringLiteral(", 0"));
  Emit(QStringLiteral("Suspend ") + TaskIndexText());
}

void Block_Start_Subroutine(int k, const QString& name) {
  Block_End();
  // Read after Block_End, so it is 0 or a negated task number, never an open block.
  pushSubBlockNumber = blockNumber;
  blockNumber = 100 + k;
  // Once a task has been opened the saved number is negative, and no stub is needed.
  if (pushSubBlockNumber == 0 && !hadSubroutines) {
    // The program must still begin at its first task, whose lines follow the
    // subroutines'.
    Emit(QString());
    Emit(isW ? QStringLiteral("Start0:") : QStringLiteral("PowerOnReset:"));
    Emit(QStringLiteral(">"));
    Emit(isW ? QStringLiteral("Goto Start0_Entry") : QStringLiteral("Goto Start"));
    Emit(QStringLiteral("<"));
    hadSubroutines = true;
  }
  Emit(QString());
  Emit(QStringLiteral("; ") + name);
  Emit(QString());
  Emit(QStringLiteral("Sub") + QString::number(k) + QLatin1Char(':'));
  OpenBlockBody();
}

void Block_End() {
  if (blockNumber <= 0)
    return;
  const bool subroutine = blockNumber >= 100;
  // A block whose last statement loops forever never reaches its end, so it gets no closing line.
  if (!Text::same(blockStatement, QStringLiteral("doForever"))) {
    if (subroutine) {
      Emit(QStringLiteral("Return"));
    } else if (blockRepeat) {
      if (Converter_Options::flgAvoidBlockGotoCommands) {
        Emit(QStringLiteral("<"));
        Emit(QStringLiteral("Loop"));
      } else {
        // Taken before the Goto is emitted, while the size is still that line's index.
        if (blockNumber == 1)
          firstTaskLoop = Converter_Utility::basText.size();
        Emit(isW ? QStringLiteral("Goto Start") + TaskIndexText() : QStringLiteral("Goto Start"));
      }
    } else {
      Emit(isW ? QStringLiteral("Suspend ") + TaskIndexText() : QStringLiteral("End"));
    }
  }
  Block_Stop();
}

void Block_Stop() {
  if (blockNumber <= 0)
    return;
  Emit(QStringLiteral("<"));
  Emit(QString());
  // Changed last, since Emit drops lines once no block is open. Subroutine 1 (101) opened after
  // task 2 goes back to -2, so the next task is still 3.
  blockNumber = blockNumber >= 100 ? pushSubBlockNumber : -blockNumber;
}

QString GenLocalLabel() {
  ++localLabel;
  // The count restarts in each block, and the block number keeps labels apart: task 1 gives L0_1
  // and L0_2, subroutine 1 gives L100_1.
  return QLatin1Char('L') + QString::number(blockNumber - 1) + QLatin1Char('_') +
         QString::number(localLabel);
}

}  // namespace CodeGen
