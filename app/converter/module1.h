#pragma once

#include <QString>

// Small readers of the converter's blocks.
namespace Module1 {

// The current token's value, read past, with the project file's division
// ("\/") and remainder ("%") opcodes as the operators "/" and "//".
QString MathOp();
// The variable named by a set or change block: a plain name, or a
// "readVariable" reporter around it; read past.
QString VarName();

}  // namespace Module1
