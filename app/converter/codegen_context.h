#pragma once

#include <QString>

// The program generator. Its context stack names where the generator is, for
// the converter's error messages.
namespace CodeGen {

// Context names, innermost first, each followed by one blank.
inline QString subList;
// No context open.
void Reset();

void EnterSub(const QString& name);
void LeaveSub();
// The innermost contexts down to the statement being read; empty when none.
QString TopSub();

}  // namespace CodeGen
