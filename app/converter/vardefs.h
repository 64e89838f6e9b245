#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The stage's variables become registers of the chip: a variable named like a
// register (b5, bit17, w3) is that register; every other one gets the lowest
// word register no variable uses, through a Symbol line near the top of the
// program.
namespace VarDefs {

// Register numbers above this are no registers: such a name is a plain name.
inline constexpr int LAST_REGISTER = 1023;

struct Symbol {
  QString name;          // the Scratch name
  QString registerName;  // its register; empty until one is given
};
// The variables in the order of the stage's list, which is also the order of
// the Symbol lines and of the registers handed out.
inline QList<Symbol> dSymbols;
// Position in dSymbols by name with its letters folded: the compilers do not
// tell names apart by case.
inline QHash<QString, qsizetype> symbolAt;
// Entry n true: byte (word) register n is taken by a variable.
inline QList<bool> bVarUsed;
inline QList<bool> wVarUsed;

void VarDefs_Init();
// The same, for a test's start.
void Reset();

// Reads the stage's variable objects from the current "{" up to the last "}".
void VarDefs();
// The name when it names a register, else the empty text.
QString KobrixVarName(const QString& name);
// Marks a register and the registers it overlaps as taken.
void VarUsed(const QString& registerName);
void UsedB(int n);
void UsedW(int n);
// The lowest word register no variable uses, now taken with its two bytes.
QString VarDef_UnusedW();
// The Symbol lines, straight into the output buffer.
void VarDefs_CreateSymbols();

}  // namespace VarDefs
