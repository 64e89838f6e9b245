#include "converter/codegen_context.h"

namespace CodeGen {

void Reset() { subList.clear(); }

void EnterSub(const QString& name) { subList.prepend(name + QLatin1Char(' ')); }

void LeaveSub() {
  const qsizetype blank = subList.indexOf(QLatin1Char(' '));
  if (blank >= 0) subList.remove(0, blank + 1);
}

QString TopSub() {
  // From the second character on, so that a statement at the top of the
  // stack still names itself.
  const qsizetype at = subList.indexOf(QLatin1String("Statement"), 1, Qt::CaseInsensitive);
  if (at < 0) return subList;
  QString top = subList.left(at);
  while (!top.isEmpty() && top.back().isSpace()) top.chop(1);
  return top;
}

}  // namespace CodeGen
