#pragma once

#include <QString>

// The words that a model's compiler keeps for itself, taken at build time
// from the compilers' own keyword and predefined-symbol tables: a program
// cannot give a variable such a name. The registers are the predefined names
// a variable may be itself (b5, w3, bit17).
namespace CompilerWords {

// One model's compiler; both lists in lower case, sorted by their bytes.
struct Build {
  const char* model;     // the model code, "3W"
  const char* compiler;  // the compiler that takes its programs, "kobrix3w"
  const char* const* taken;
  int takenCount;
  const char* const* registers;
  int registerCount;
};
extern const Build kBuilds[];
extern const int kBuildCount;

// The model's row ("KOBRIX-3W"), letters compared without regard to case;
// null for a model no compiler takes.
const Build* For(const QString& model);
// Whether the name, in any letter case, is a keyword or a predefined name of
// the model's compiler.
bool Taken(const Build& build, const QString& name);
// Whether the name, in any letter case, is one of the model's registers.
bool IsRegister(const Build& build, const QString& name);

}  // namespace CompilerWords
