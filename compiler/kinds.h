// The four operand token kinds. Each group's grammar declares the same codes
// as its first tokens; shared code that sees no grammar uses these.
#pragma once

enum : int { T_CONST = 1, T_LABEL = 2, T_STRING = 3, T_VAR = 4 };
