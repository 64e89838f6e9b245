/*
 * Hands out bytes of the generated program's RAM from one table, loopVar, indexed by address.
 * LoopVar_Init must run before a search, since in an empty table both searches fail. A released
 * entry keeps its owner's number, negated, which is what lets the same owner match it again.
 */
#include "converter/loopvars.h"

#include "converter/tokenizer.h"
#include "foundations/foreign.h"

namespace LoopVars {

namespace {

bool Takes(int entry, int owner) { return entry == 0 || entry == -owner; }

}  // namespace

void LoopVar_Init() {
  loopVar.fill(0, RAM_SIZE);
  for (int i = 0; i < RAM_VARS; ++i)
    loopVar[i] = LOOPVAR_VAR;
}

void Reset() { loopVar.clear(); }

int BlockOwner(int blockNumber) { return blockNumber >= 100 ? blockNumber + 1000 : blockNumber; }

QString LoopVarByte_Find(int owner) {
  // Stops at 1, because address 0 would read as the "0" of a failed search.
  for (int i = int(loopVar.size()) - 1; i >= 1; --i) {
    if (Takes(loopVar[i], owner)) {
      loopVar[i] = owner;
      return QString::number(i);
    }
  }
  Token::Failed(Foreign::Foreign(QStringLiteral("No available byte-sized loop variables")),
                QString());
  return QStringLiteral("0");
}

QString LoopVar_Find(int owner) {
  // With 128 bytes the search starts at 126, and steps of 2 keep the lower address even.
  for (int i = int(loopVar.size()) - 2; i >= 2; i -= 2) {
    if (Takes(loopVar[i], owner) && Takes(loopVar[i + 1], owner)) {
      loopVar[i] = loopVar[i + 1] = owner;
      return QString::number(i);
    }
  }
  Token::Failed(Foreign::Foreign(QStringLiteral("No available loop variables")), QString());
  return QStringLiteral("0");
}

void LoopVar_Free(int owner, const QString& address) {
  bool ok = false;
  const int i = address.trimmed().toInt(&ok);
  // "0" comes back after a failed search; it and anything outside the table
  // name no location of this owner.
  if (!ok || i < RAM_VARS || i + 1 >= loopVar.size())
    return;
  loopVar[i] = loopVar[i + 1] = -owner;
}

}  // namespace LoopVars
