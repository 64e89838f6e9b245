#pragma once

#include <QString>

// Small readers of the converter's blocks.
namespace Module1 {

// The current token's value, read past, with the project file's division
// ("\/") and remainder ("%") opcodes as the operators "/" and "//".
QString MathOp();
// The program name of the variable named by a set or change block: a plain
// name, or a "readVariable" reporter around it; read past.
QString VarName();
// A name stands in program lines as it is: a ";" would make the rest of its
// line a comment and a ":" start a statement or make a label, so such a name
// is refused with an error that names it. False then.
bool CheckName(const QString& name);

}  // namespace Module1
