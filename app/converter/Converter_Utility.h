#pragma once

#include <QString>

// Text routines of the generator that the device link and the extension server use too.
namespace Converter_Utility {

// n blanks; none when n is 0 or less.
QString Space(int n);

// 0-based position of the last occurrence of the one-character text c in text, letters
// compared without regard to ASCII case; -1 when it does not occur.
int LastIndexOf(const QString& text, const QString& c);

}  // namespace Converter_Utility
