#pragma once

#include <QString>

#include <vector>

// The program generator's two name stacks: the context names that the
// converter's error messages cite, and the statements being read. Each is a
// stack, innermost last, so a push or a pop costs the same at any depth.
namespace CodeGen {

// Pushed and popped with every value the walk reads: the names are kept in a
// plain vector.
class NameStack {
public:
  bool isEmpty() const { return names_.empty(); }
  qsizetype size() const { return qsizetype(names_.size()); }
  const QString& operator[](qsizetype i) const { return names_[size_t(i)]; }
  const QString& last() const { return names_.back(); }
  void append(const QString& name) { names_.push_back(name); }
  void removeLast() { names_.pop_back(); }
  void clear() { names_.clear(); }
  auto crbegin() const { return names_.crbegin(); }
  auto crend() const { return names_.crend(); }

private:
  std::vector<QString> names_;
};

inline NameStack subList;
inline NameStack statList;

inline void EnterSub(const QString& name) { subList.append(name); }
inline void LeaveSub() {
  if (!subList.isEmpty())
    subList.removeLast();
}
// The context names as one text, innermost first, each followed by one blank.
QString SubList();
// The innermost contexts down to the statement being read; empty when none.
QString TopSub();

// How deep the project's lists nest where a reader recurses into them. One
// bound holds for the whole conversion, so that no input can exhaust the
// process stack.
inline constexpr int MAX_NESTING = 1000;
inline int nesting = 0;
// Reports that the bound is passed; false.
bool NestedTooDeep();
// One level deeper; past the bound it reports the first error and is false,
// and the caller reads no deeper. Every call is paired with LeaveNesting.
inline bool EnterNesting() { return ++nesting <= MAX_NESTING || NestedTooDeep(); }
inline void LeaveNesting() { --nesting; }

// Pushes a statement on both stacks. An empty name means the current opcode
// up to its first ":", which is then read past.
void EnterStatement(const QString& name);
// Ends the statement: its sticky section closes, both stacks pop, and the
// block remembers the statement's name.
void LeaveStatement();
// The innermost statement's name; empty when none is open.
QString TopStatement();

}  // namespace CodeGen
