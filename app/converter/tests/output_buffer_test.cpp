/*
 * Checks how marked text becomes finished program lines and how the list of those lines behaves.
 * UnTab resolves the markers in one string; Print and PrintIndented must resolve them the same way
 * and append the result to the shared list basText, into which InsertLines puts further lines. As
 * basText outlives each test, every test that prints calls Converter_Utility_Init first to empty
 * it.
 */
#include "converter/output_buffer.h"

#include "qt_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace CU = Converter_Utility;

namespace {

TEST(ConverterUtility, TabIsAMarkedColumnNumber) {
  EXPECT_EQ(CU::Tab(32), QString(QChar(1)) + "32" + QChar(2));
}

struct UnTabCase {
  const char* name;
  QString in;
  QString out;
};

// A stop names the one-based column where the next text starts: eight characters before Tab(32)
// need 23 blanks, as 8 + 23 = 31. Text that already fills 31 columns or more gets none. Columns
// are counted on resolved text, so s_w3 takes four and Tab(8) then adds three.
TEST(ConverterUtility, UnTabResolvesEveryMarker) {
  const QString tag3 = CU::CHR_VARTAG + "3" + CU::CHR_VAREND;
  const UnTabCase cases[] = {
      {"plain text is kept", "Let a = 1", "Let a = 1"},
      {"tab stop after eight characters", "12345678" + CU::Tab(32) + "rest",
       "12345678" + QString(23, ' ') + "rest"},
      {"tab stop already passed", QString(31, 'x') + CU::Tab(32) + "rest", QString(31, 'x') + "rest"},
      {"tab stop well passed", QString(40, 'x') + CU::Tab(32) + "rest", QString(40, 'x') + "rest"},
      {"two tab stops", "a" + CU::Tab(4) + "b" + CU::Tab(8) + "c", "a  b   c"},
      {"temporary and pin marker", "Let " + tag3 + " = b.0" + CU::CHR_PINVAR + " Max 1",
       "Let s_w3 = b.0 Max 1"},
      {"two temporaries", tag3 + " + " + CU::CHR_VARTAG + "12" + CU::CHR_VAREND, "s_w3 + s_w12"},
      {"tab character becomes a blank", "a\tb", "a b"},
      {"temporary before a tab stop counts its resolved width",
       tag3 + CU::Tab(8) + "x", "s_w3   x"},
      {"a stop without its end is dropped", "a" + CU::CHR_TABBED + "5", "a5"},
  };
  for (const auto& c : cases) EXPECT_EQ(CU::UnTab(c.in), c.out) << c.name;
}

// The generator's lines keep their indent in the columns that tab stops count.
TEST(ConverterUtility, PrintIndentedIsPrintOfTheBlanksAndTheLine) {
  const QString tag3 = CU::CHR_VARTAG + "3" + CU::CHR_VAREND;
  const QString lines[] = {"", "Let a = 1", "Symbol x" + CU::Tab(16) + "= 1", "a" + CU::Tab(4) + "b" + CU::Tab(8) + "c",
                           "Let " + tag3 + " = b.0" + CU::CHR_PINVAR + " Max 1", "a\tb", tag3 + CU::Tab(8) + "x",
                           "a" + CU::CHR_TABBED + "5", QString(20, 'x') + CU::Tab(12) + "y"};
  // The indent of -1 must act like 0, which std::max gives the line printed for comparison.
  for (const int indent : {0, 2, 5, -1}) {
    for (const QString& line : lines) {
      CU::Converter_Utility_Init();
      CU::Print(QString(std::max(indent, 0), ' ') + line);
      CU::PrintIndented(indent, line);
      ASSERT_EQ(CU::basText.size(), 2);
      EXPECT_EQ(CU::basText[1], CU::basText[0]) << indent << " " << line.toStdString();
    }
  }
}

TEST(ConverterUtility, PrintAppendsResolvedLinesAndInitEmpties) {
  CU::Converter_Utility_Init();
  CU::Print("one");
  // "two" fills three columns, so two blanks bring x to column 6. The empty line after it must
  // stay as an entry of its own.
  CU::Print("two" + CU::Tab(6) + "x");
  CU::Print("");
  EXPECT_EQ(CU::basText, (QStringList{"one", "two  x", ""}));
  CU::Converter_Utility_Init();
  EXPECT_TRUE(CU::basText.isEmpty());
}

// Printed lines share large blocks of characters: a line changed afterwards, a
// line kept from one conversion while the next prints, and lines longer than a
// block shares each keep their own text, and each ends with a '\0'.
TEST(ConverterUtility, PrintedLinesStayTheirOwnWhateverTheOthersDo) {
  CU::Converter_Utility_Init();
  QStringList expected;
  for (int i = 0; i < 5000; ++i) {  // several blocks
    // Indents of 0 to 4 blanks and tails of 0 to 6 x give neighbouring lines different lengths.
    const QString line = QStringLiteral("Let v%1 = %2").arg(i).arg(QString(i % 7, u'x'));
    CU::PrintIndented(i % 5, line);
    expected << QString(i % 5, u' ') + line;
  }
  const QString longLine(5000, u'y');
  CU::PrintIndented(2, longLine);
  expected << QStringLiteral("  ") + longLine;
  ASSERT_EQ(CU::basText, expected);
  for (const QString& line : std::as_const(CU::basText))
    ASSERT_EQ(line.constData()[line.size()], QChar(u'\0')) << line.toStdString();

  CU::basText[10] += QStringLiteral("_Entry");
  CU::basText[11].prepend(u'>');
  CU::basText[12].replace(0, 3, QStringLiteral("Poke"));
  EXPECT_EQ(CU::basText[9], expected[9]);
  EXPECT_EQ(CU::basText[10], expected[10] + "_Entry");
  EXPECT_EQ(CU::basText[11], QString(u'>' + expected[11]));
  EXPECT_EQ(CU::basText[13], expected[13]);

  // The copy must keep its text after Init empties basText and 5000 other lines are printed.
  const QStringList kept = CU::basText;  // as a caller keeps a program
  CU::Converter_Utility_Init();
  for (int i = 0; i < 5000; ++i)
    CU::PrintIndented(0, QStringLiteral("Other %1").arg(i));
  EXPECT_EQ(kept[0], expected[0]);
  EXPECT_EQ(kept[4999], expected[4999]);
  EXPECT_EQ(kept.last(), expected.last());
  EXPECT_EQ(CU::basText[4999], QStringLiteral("Other 4999"));
}

// Lines put in near the top come in front of the line given, the rest in order,
// also when the buffer has room in front from the conversion before.
TEST(ConverterUtility, InsertedLinesComeInFrontOfTheLineGiven) {
  for (int round = 0; round < 3; ++round) {
    CU::Converter_Utility_Init();
    for (int i = 0; i < 50; ++i)
      CU::Print(QString::number(i));
    CU::InsertLines(3, {QStringLiteral("a"), QStringLiteral("b")});
    // Each index refers to the list as the earlier calls left it: a and b have gone in before "3",
    // "first" now moves everything down by one, and an index equal to size() appends.
    CU::InsertLines(0, {QStringLiteral("first")});
    CU::InsertLines(CU::basText.size(), {QStringLiteral("last")});
    QStringList expected{QStringLiteral("first"), "0", "1", "2", "a", "b"};
    for (int i = 3; i < 50; ++i)
      expected << QString::number(i);
    expected << QStringLiteral("last");
    EXPECT_EQ(CU::basText, expected) << round;
  }
}

}  // namespace
