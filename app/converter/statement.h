#pragma once

#include <QString>

// The Scratch block dispatcher: reads one block at the current token of the
// code pass and writes its lines, through a handler per opcode. Each handler
// starts at its opcode and leaves the current token at the block's "]".
namespace Statement {

// One statement; a non-empty name is pushed as the statement (the branches
// of the if blocks), an empty one pushes only the context.
void Statement(const QString& name);
// The pre-pass reader of one statement: counts the tasks, records which
// message each when-I-receive task waits for, whether broadcast-and-wait is
// used, and the names of the custom blocks.
void Statement_IdentifyBroadcastCommands();

// Control, variable and wait blocks.
void Scratch_doForever();
void Scratch_doIf();
void Scratch_doIfElse();
void Scratch_doRepeat();
void Scratch_doUntil();
void Scratch_doWaitUntil();
void Scratch_setVar();
void Scratch_changeVar();
void Scratch_wait();
void Scratch_stopScripts();

// Hats, broadcasts and custom blocks.
void Scratch_Event_whenGreenFlag();
void Scratch_Event_whenIReceive();
void Scratch_Broadcast();
void Scratch_doBroadcastAndWait();
void Scratch_procDef();
void Scratch_call();

// Blocks that are not supported or not known: reported when the option says
// so, then skipped with a comment line.
void Scratch_Event_NotSupported();
void Scratch_NotSupported();
void Scratch_Unknown();
// "; Ignored : " and the raw opcode, then the block's elements up to its "]".
void Scratch_Ignore();
// The elements of the block from the current token up to its "]", whatever
// their shape; the input's end or an error ends it too.
void SkipToBlockEnd();

}  // namespace Statement
