#pragma once

#include "converter/codegen_context.h"
#include "converter/models.h"

#include <QHash>
#include <QString>
#include <QStringBuilder>
#include <QStringList>

// The program generator: every generated line passes through Emit, which
// writes it only inside an open block (a task per green-flag or
// when-I-receive script, a subroutine per custom block), indented, with
// repeated empty lines and pin markers dropped. It also opens and closes the
// blocks with their labels and closing lines, brackets statements that hold
// temporaries with the sticky-task lines of the multi-tasking models, makes
// local labels and writes pauses.
namespace CodeGen {

// 0 before the first block; n while task n is open; 100 + k while subroutine
// k is open; minus the task number after a task closes; after a subroutine,
// the value from before it opened. Lines are written only above 0.
inline int blockNumber = 0;
inline int pushSubBlockNumber = 0;
// The statement last left in the open block; "" when a block opens.
inline QString blockStatement;
// The open task is a when-I-receive task, which starts over when it ends.
inline bool blockRepeat = false;
inline int localLabel = 0;
// The start stub in front of the first subroutine has been written.
inline bool hadSubroutines = false;
// The output line where the first task, a when-I-receive task, jumps back to
// its start label; -1 when it has none.
inline qsizetype firstTaskLoop = -1;
// The model of the conversion, its row of the model table.
inline const Models::Model* model = &Models::For(QString());
// The model runs several tasks: the W series.
inline bool isW = false;
inline int basIndent = 0;
inline bool hadBlankLine = false;
// Letters of the motors the program uses.
inline QString updateMotor;
// Broadcast tables: filled by the pre-pass and the driver. broadcastTaskVar
// holds each when-I-receive task's busy flag address by task index.
inline int broadcastBlockNumber = 0;
inline QStringList broadcastTaskMessage;
inline QStringList broadcastTaskVar;
inline bool broadcastOnWaitUsed = false;
// A broadcast in an open block left its lines out (LeaveOutBroadcast).
inline bool broadcastLeftOut = false;
// Custom block definitions by number, from 1; entry 0 is empty.
inline int labelNumber = 0;
inline QStringList labelList{QString()};
// The highest number of each custom block name, its letters folded.
inline QHash<QString, int> labelAt;

// Resets the state for a conversion of the model Kobrix::KOBRIX_KobrixType.
void CodeGen_Init();
// Every field at its start value, both stacks empty, no model.
void Reset();

// One line: ">" and "<" indent and outdent by two, "" asks for an empty line.
void Emit(const QString& text);
// The same for a line joined from parts: they are joined in a buffer the generator
// reuses, so the printed line is the one text made, and while no block is open none is.
template <typename A, typename B>
void Emit(const QStringBuilder<A, B>& text);
// The same for a line that is there already.
void EmitLine(QStringView text);
// The reused buffer, its room grown to at least size characters.
QChar* LineBuffer(qsizetype size);
// A pause of that many seconds: a number, or an expression already compiled
// into a variable or temporary.
void EmitPause(const QString& seconds);

// Closes the open block and opens the next task; the flag has no use.
void Block_Start_Single(bool flag);
void Block_Start_WhenIReceive(const QString& message);
// Whether a broadcast leaves its lines out: it does when the pre-pass counted
// more tasks than the model runs, since opening one of them will refuse the
// conversion and drop its text. Lines left out of an open block are noted.
bool LeaveOutBroadcast();
// After the code pass: refuses the conversion, as the opening of a task too
// many does, when broadcast lines were left out and yet no task refused it.
// The walk opens as many tasks as the pre-pass counts unless blocks out of
// their places hid some from it; the broadcasts named tasks that are not there.
void CheckTaskCount();
void Block_Start_Subroutine(int k, const QString& name);
// Closes the open block, if any, with its closing line.
void Block_End();
// Closes the open block, if any, without its closing line: a stop block
// has ended the script.
void Block_Stop();
// "_Sticky_Task On" on the W series when the flag is set.
void Block_Lock(bool flag);
// "_Sticky_Task Off" on the W series when the flag is set, which also ends
// the statement's hold on the lock.
void Block_UnLock(bool flag);

// A new label local to the open block: "L", the block number less one, "_"
// and a count.
QString GenLocalLabel();

template <typename A, typename B>
void Emit(const QStringBuilder<A, B>& text) {
  using Parts = QConcatenable<QStringBuilder<A, B>>;
  if (blockNumber <= 0)
    return;
  QChar* const start = LineBuffer(Parts::size(text));
  QChar* end = start;
  Parts::appendTo(text, end);  // a part in UTF-8 may take fewer characters than its bytes
  EmitLine(QStringView(start, end - start));
}

}  // namespace CodeGen
