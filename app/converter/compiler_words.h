#pragma once

#include <QString>

// The words that a compiler keeps for itself, taken at build time from the
// compilers' own keyword and predefined-symbol tables: a program cannot give a
// variable such a name. The registers are the predefined names a variable may
// be itself (b5, w3, bit17).
namespace CompilerWords {

// One compiler; both lists in lower case, sorted by their bytes.
struct Build {
  const char* compiler;  // "kobrix3w"
  const char* const* taken;
  int takenCount;
  const char* const* registers;
  int registerCount;
};
extern const Build kBuilds[];
extern const int kBuildCount;

// The compiler's row ("kobrix3w"); null for a name of no compiler.
const Build* For(const char* compiler);
// Whether the name, in any letter case, is a keyword or a predefined name of
// the model's compiler.
bool Taken(const Build& build, const QString& name);
// Whether the name, in any letter case, is one of the model's registers.
bool IsRegister(const Build& build, const QString& name);

}  // namespace CompilerWords
