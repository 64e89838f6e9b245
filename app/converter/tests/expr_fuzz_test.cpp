// Reporter trees of random shape, a fixed set of seeds: each compiles to a
// result or to one first error, and a tree whose values stay within the
// chip's 16-bit words computes, through its set-up lines and left-to-right
// expression, what the reporter means.
#include "converter/expr.h"

#include "generator_fixture.h"

#include <QHash>

#include <optional>
#include <random>

namespace {

using Value = std::optional<qint64>;

// The variables' and readings' values while a program runs.
const QHash<QString, qint64> kNames{{"a", 3}, {"b", 7}, {"x", 12}, {"y", 5}, {"pinC.1", 1}};
// Shared by both sides of the comparison: TreeMaker gives it as the meaning of eepromData and Chip
// stores it for a Peek, so the two agree whatever the number is.
constexpr qint64 kEepromByte = 9;

// A result outside 0 to 65535 becomes unknown instead of wrapping. With a = 3 and b = 7, a - b is
// -4 and gives none, although Chip would compute 65532; the trees built on it are then unchecked
// as well.
Value InWord(qint64 v) { return v >= 0 && v <= 65535 ? Value(v) : std::nullopt; }

struct Tree {
  QByteArray json;
  Value value;  // none: not checked (random, a division by 0, beyond a word, hostile)
  // Set by hostile() and passed up through each enclosing block, so one bad leaf marks the whole
  // tree. The reverse does not hold: a tree without the mark may still end in an error, such as
  // too many held values on the T model.
  bool hostile = false;
};

class TreeMaker {
public:
  explicit TreeMaker(unsigned seed) : random_(seed) {}

  Tree make(int depth) {
    // At depth 0 the choice is limited to the six leaf kinds, which is what ends the recursion.
    // Above that, kinds 6 to 8 are not, rounded and random, and 9 to 13 are binary apart from the
    // hostile share of 9.
    const int kind = pick(depth <= 0 ? 6 : 14);
    switch (kind) {
      case 0: {
        const int n = pick(21);
        // The same number is written bare or as a JSON string, and both must be read as n.
        return {pick(2) ? QByteArray::number(n) : '"' + QByteArray::number(n) + '"', n};
      }
      case 1: {
        const char* names[] = {"a", "b", "x", "y"};
        const QString name = names[pick(4)];
        return {"[\"readVariable\", \"" + name.toLatin1() + "\"]", kNames[name]};
      }
      case 2: return pick(2) ? Tree{"true", 1} : Tree{"false", 0};
      case 3: return {"[\"KOBRIX.C.1\"]", 1};
      case 4: return {"[\"KOBRIX.eepromData\"]", kEepromByte};
      case 5: return pick(2) ? Tree{"\"on\"", 1} : Tree{"\"off\"", 0};
      case 6: {
        Tree a = make(depth - 1);
        // The value is 1 or 0 whatever the operand's size, as the compiled "Max 1 ^ 1" gives; an
        // unknown operand stays unknown.
        return {"[\"not\", " + a.json + "]", a.value ? Value(*a.value == 0) : std::nullopt,
                a.hostile};
      }
      case 7: {
        Tree a = make(depth - 1);
        return {"[\"rounded\", " + a.json + "]", a.value, a.hostile};
      }
      case 8: {
        // Separate declarators are evaluated in order, so a takes its random draws before b and a
        // seed gives the same tree on each run.
        Tree a = make(depth - 1), b = make(depth - 1);
        return {"[\"randomFrom:to:\", " + a.json + ", " + b.json + "]", std::nullopt,
                a.hostile || b.hostile};
      }
      case 9:
        if (pick(4) == 0)
          return hostile();
        [[fallthrough]];
      default: return binary(depth);
    }
  }

private:
  std::mt19937 random_;

  int pick(int n) { return int(random_() % unsigned(n)); }

  Tree binary(int depth) {
    // The order must match the case numbers below. The fourth entry is the JSON escape \/ for a
    // plain slash.
    const char* ops[] = {"+", "-", "*", "\\/", "%", "<", ">", "=", "&", "|"};
    const int op = pick(10);
    Tree a = make(depth - 1), b = make(depth - 1);
    Value v;
    // Known operands are never negative and fit a word, so quotient, remainder, "&" and "|" need
    // no range check, while sum, difference and product go through InWord.
    if (a.value && b.value) {
      const qint64 x = *a.value, y = *b.value;
      switch (op) {
        case 0: v = InWord(x + y); break;
        case 1: v = InWord(x - y); break;
        case 2: v = InWord(x * y); break;
        case 3: v = y ? Value(x / y) : std::nullopt; break;
        case 4: v = y ? Value(x % y) : std::nullopt; break;
        case 5: v = x < y; break;
        case 6: v = x > y; break;
        case 7: v = x == y; break;
        case 8: v = x & y; break;
        default: v = x | y; break;
      }
    }
    return {"[\"" + QByteArray(ops[op]) + "\", " + a.json + ", " + b.json + "]", v,
            a.hostile || b.hostile};
  }

  // Input that must end in one first error.
  Tree hostile() {
    switch (pick(5)) {
      case 0: return {"\"hello\"", std::nullopt, true};
      case 1: return {"[\"readVariable\", \"f(x)\"]", std::nullopt, true};
      case 2: return {"[\"+\", 1, 2, 3]", std::nullopt, true};
      case 3: return {"[\"costumeIndex\"]", std::nullopt, true};
      default: return {"[\"*\", 2", std::nullopt, true};  // an argument and "]" missing
    }
  }
};

// The chip's view of the program: the set-up lines run in order on 16-bit
// words, and then the expression, from left to right.
class Chip {
public:
  // False means a line this model does not know or an expression without a value. Random and Poke
  // lines are among the unknown ones; they are not reached, because a tree with a random number
  // has no value and is skipped before the run.
  bool run(const QString& line) {
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0].startsWith(';') || words[0] == "_Sticky_Task")
      return true;
    if (words.size() == 3 && words[0] == "Peek") {  // Peek 127, s_wN
      registers_[words[2]] = kEepromByte;
      return true;
    }
    if (words.size() >= 3 && words[1] == "=") {
      // The right side is evaluated before the register is stored, so a line may read its own
      // target, as in "s_w2 = y * s_w2".
      const std::optional<quint16> v = eval(words.mid(2).join(' '));
      if (v)
        registers_[words[0]] = *v;
      return v.has_value();
    }
    return false;
  }

  // There is no precedence: "a + b * x" with 3, 7 and 12 is (3 + 7) * 12 = 120, not 87. An unknown
  // operand or operator, or a division by 0, gives none.
  std::optional<quint16> eval(const QString& expression) const {
    const QStringList words = expression.split(' ');
    std::optional<quint16> acc = operand(words[0]);
    for (qsizetype i = 1; acc && i + 1 < words.size(); i += 2) {
      const std::optional<quint16> r = operand(words[i + 1]);
      if (!r)
        return std::nullopt;
      const QString& op = words[i];
      const quint16 a = *acc, b = *r;
      // The casts wrap to 16 bits, which makes negative constants work: 12 + 65533 is 65545 and
      // wraps to 9, the same as 12 - 3.
      if (op == "+") acc = quint16(a + b);
      else if (op == "-") acc = quint16(a - b);
      else if (op == "*") acc = quint16(a * b);
      else if (op == "/" && b) acc = quint16(a / b);
      else if (op == "//" && b) acc = quint16(a % b);
      else if (op == "&") acc = a & b;
      else if (op == "|") acc = a | b;
      else if (op == "^") acc = a ^ b;
      else if (op == "Max") acc = std::min(a, b);  // holds the left at most at the right
      else if (op == "Min") acc = std::max(a, b);
      else return std::nullopt;
    }
    // Operands and operators alternate, so a valid expression has an odd number of words. "x +"
    // has two and would otherwise pass as x, since the loop skips an operator without a right
    // operand.
    return words.size() % 2 == 1 ? acc : std::nullopt;
  }

private:
  QHash<QString, quint16> registers_;

  // A register hides a variable of the same name, so an assigned value wins over kNames. A
  // negative number becomes its word: -3 is 65533.
  std::optional<quint16> operand(const QString& word) const {
    bool number = false;
    const int n = word.toInt(&number);
    if (number)
      return quint16(n);
    if (registers_.contains(word))
      return registers_[word];
    if (kNames.contains(word))
      return quint16(kNames[word]);
    return std::nullopt;
  }
};

using FuzzedTrees = GeneratorTest;

TEST_F(FuzzedTrees, EndInAResultOrOneFirstError) {
  // Both are counted per seed and model, so one tree can add two.
  int checked = 0, failed = 0;
  for (unsigned seed = 1; seed <= 1500; ++seed) {
    const Tree tree = TreeMaker(seed).make(1 + int(seed % 6));
    for (const char* model : {"KOBRIX-3W", "KOBRIX-5T"}) {
      // Depth follows seed % 6, so these conditions have depth 1 or 4.
      const bool condition = seed % 3 == 0;
      resetAll();
      dialogs.shown.clear();
      inTask(model);
      Kobrix::KOBRIX_Init();
      tokens(tree.json + " end");
      CodeGen::EnterSub("Statement");
      const QString result =
          Converter_Utility::UnTab(condition ? Expr::BooleanExpr() : Expr::Expr());
      const std::string where = std::string(model) + " seed " + std::to_string(seed) + ": " +
                                tree.json.toStdString();
      // After an abort the output is not looked at; exactly one message must have been shown.
      if (Token::abort) {
        ++failed;
        ASSERT_EQ(messages().size(), 1) << where;
        continue;
      }
      ASSERT_FALSE(tree.hostile) << where;
      ASSERT_TRUE(messages().isEmpty()) << where;
      ASSERT_EQ(Token::w, "end") << where;
      ASSERT_FALSE(result.isEmpty()) << where;
      // Brackets and commas belong to the postfix text, so one left here means a group was not
      // rewritten. Peek and Poke lines have a comma of their own.
      for (const QString& line : lines() + QStringList{result})
        ASSERT_FALSE(line.contains('(') || line.contains(')') ||
                     (line.contains(',') && !line.trimmed().startsWith("Peek") &&
                      !line.trimmed().startsWith("Poke")))
            << where << " gives " << line.toStdString();
      if (!tree.value)
        continue;
      Chip chip;
      for (const QString& line : lines())
        ASSERT_TRUE(chip.run(line)) << where << " runs " << line.toStdString();
      if (condition) {
        const bool equal = result.endsWith(" = 0");
        ASSERT_TRUE(equal || result.endsWith(" <> 0")) << where;
        // Searching back from the operator's last character finds the space before it, so "s_w1 <>
        // 0" and "s_w1 = 0" both leave "s_w1".
        const std::optional<quint16> v = chip.eval(result.left(result.lastIndexOf(' ', -3)));
        ASSERT_TRUE(v) << where << " gives " << result.toStdString();
        // The left side is the condition's truth: with "s_w1 = 0" and s_w1 at 0 both parts are
        // true, so the tree's value must not be 0.
        ASSERT_EQ((*v == 0) == equal, *tree.value != 0) << where << " gives " << result.toStdString();
      } else {
        const std::optional<quint16> v = chip.eval(result);
        ASSERT_TRUE(v) << where << " gives " << result.toStdString();
        ASSERT_EQ(*v, *tree.value) << where << " gives " << result.toStdString();
      }
      ++checked;
    }
  }
  // The seeds reach both ends, and the meaning of many trees.
  EXPECT_GT(checked, 500);
  EXPECT_GT(failed, 100);
}

}  // namespace
