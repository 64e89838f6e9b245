#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The project's variables become registers of the chip: a variable named like
// one of the model's registers (b5, bit17, w3) is that register; every other
// one gets the lowest word register no variable uses, through a Symbol line
// near the top of the program. The stage's variables and each sprite's own
// are read alike. A name the model's compiler would not take (a keyword, a
// predefined name, a name of the program's own, a blank in it, ...) is
// written in the program under a derived name that it takes.
namespace VarDefs {

struct Symbol {
  QString name;          // the Scratch name, as the project writes it
  QString registerName;  // its register; empty until one is given
  QString programName;   // the name the program's lines use; given with the Symbol lines
  int owner = 0;         // 0: the stage; n: the n-th sprite whose variables were read
};
// The variables in the order they are read, which is also the order of the
// Symbol lines and of the registers handed out.
inline QList<Symbol> dSymbols;
// Position in dSymbols by name with its letters folded: the compilers do not
// tell names apart by case.
inline QHash<QString, qsizetype> symbolAt;
// Sprites whose variable lists have been read.
inline int spriteLists = 0;
// Some variable's program name differs from its Scratch name.
inline bool renamed = false;
// Entry n true: byte (word) register n is taken by a variable.
inline QList<bool> bVarUsed;
inline QList<bool> wVarUsed;

void VarDefs_Init();
// The same, for a test's start.
void Reset();

// Reads the stage's variable objects from the current "{" up to the last "}".
void VarDefs();
// The same for the variables of one sprite ("for this sprite only").
void SpriteVarDefs();
// The name when it names one of the model's registers, else the empty text.
QString KobrixVarName(const QString& name);
// Marks a register and the registers it overlaps as taken.
void VarUsed(const QString& registerName);
void UsedB(int n);
void UsedW(int n);
// The lowest word register no variable uses, now taken with its two bytes.
QString VarDef_UnusedW();
// Gives every variable its program name, then writes the Symbol lines
// straight into the output buffer.
void VarDefs_CreateSymbols();
// The name the program uses for the variable of that Scratch name; a name
// that no variable list defines stays as it is.
QString ProgramName(const QString& name);

// The naming rule, each variable's program name given in the order of the
// list: names the compiler takes as they are first, then derived ones.
void GiveProgramNames();

}  // namespace VarDefs
