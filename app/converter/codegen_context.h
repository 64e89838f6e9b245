#pragma once

#include <QString>
#include <QStringList>

// The program generator's two name stacks: the context names that the
// converter's error messages cite, and the statements being read. Each is a
// list, innermost last, so a push or a pop costs the same at any depth.
namespace CodeGen {

inline QStringList subList;
inline QStringList statList;

void EnterSub(const QString& name);
void LeaveSub();
// The context names as one text, innermost first, each followed by one blank.
QString SubList();
// The innermost contexts down to the statement being read; empty when none.
QString TopSub();

// How deep the project's lists nest where a reader recurses into them. One
// bound holds for the whole conversion, so that no input can exhaust the
// process stack.
inline constexpr int MAX_NESTING = 1000;
inline int nesting = 0;
// One level deeper; past the bound it reports the first error and is false,
// and the caller reads no deeper. Every call is paired with LeaveNesting.
bool EnterNesting();
void LeaveNesting();

// Pushes a statement on both stacks. An empty name means the current opcode
// up to its first ":", which is then read past.
void EnterStatement(const QString& name);
// Ends the statement: its sticky section closes, both stacks pop, and the
// block remembers the statement's name.
void LeaveStatement();
// The innermost statement's name; empty when none is open.
QString TopStatement();

}  // namespace CodeGen
