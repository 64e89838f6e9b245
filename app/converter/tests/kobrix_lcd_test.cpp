// The LCD, infrared wait and raw BASIC blocks.
#include "statement_fixture.h"

namespace {

using namespace Kobrix;

using TextBlocks = ExtensionTest;

// The line word is joined in as a literal, while the text argument is raw JSON: a string brings
// its own quotes, and a number or a nested reporter can stand there too.
#define LCD(line, text) "[\"KOBRIX.lcdOutput\", \"B.0\", \"" line "\", " text "]"

const QString AT_LINE1 = "SerOut B.0, N2400, ( 254, $80 )";
// Left open at the end so that a case can add the value and the closing parenthesis. How many
// digits a variable has is known only at run time, so the line is blanked and the position set
// again before the value.
const QString CLEAR_LINE1 = "SerOut B.0, N2400, ( 254, $80, \"                \", 254, $80, ";

QString Data(const QString& list) { return "SerOut B.0, N2400, ( " + list + " )"; }
QString Blanks(int n) { return QString(n, ' '); }

TEST_F(TextBlocks, BlocksToLinesOnBothSeries) {
  const QStringList hello = {"; line1 Hello", AT_LINE1, Data("\"Hello" + Blanks(15) + "\"")};
  const QStringList value = {"; line1 x", CLEAR_LINE1 + "#x )"};
  // The first list is for the series that writes _Sticky_Task On and starts at s_w1, the second
  // for the one that starts at s_w0. A plain variable needs no temporary, as #x is sent directly;
  // x + 1 is computed into one first. The +1 infrared wait adds one before its Poke.
  const BothSeries cases[] = {
      {LCD("line1", "\"Hello\""), hello, hello},
      {LCD("LINE1", "\"Hello\""), {"; LINE1 Hello", AT_LINE1, Data("\"Hello" + Blanks(15) + "\"")},
       {"; LINE1 Hello", AT_LINE1, Data("\"Hello" + Blanks(15) + "\"")}},
      {LCD("line1", "[\"readVariable\", \"x\"]"), value, value},
      {LCD("line2", "[\"+\", [\"readVariable\", \"x\"], 1]"),
       {"; line2 x + 1", "_Sticky_Task On", "s_w1 = x + 1",
        "SerOut B.0, N2400, ( 254, $C0, \"" + Blanks(16) + "\", 254, $C0, #s_w1 )",
        "_Sticky_Task Off"},
       {"; line2 x + 1", "s_w0 = x + 1",
        "SerOut B.0, N2400, ( 254, $C0, \"" + Blanks(16) + "\", 254, $C0, #s_w0 )"}},
      {LCD("line3", "[\"*\", [\"readVariable\", \"x\"], 3]"),
       {"; line3 x * 3", "_Sticky_Task On", "s_w1 = x * 3", "_Sticky_Task Off"},
       {"; line3 x * 3", "s_w0 = x * 3"}},
      {LCD("line1", "42"), {"; line1 42", AT_LINE1, Data("\"42" + Blanks(18) + "\"")},
       {"; line1 42", AT_LINE1, Data("\"42" + Blanks(18) + "\"")}},
      {"[\"KOBRIX.waitforIrIn\", \"C.1\"]",
       {"_Sticky_Task On", "IrIn C.1, s_w1", "Poke 127, s_w1", "_Sticky_Task Off"},
       {"IrIn C.1, s_w0", "Poke 127, s_w0"}},
      {"[\"KOBRIX.waitforIrIn+1\", \"C.1\"]",
       {"_Sticky_Task On", "IrIn C.1, s_w1", "s_w1 = s_w1 + 1", "Poke 127, s_w1",
        "_Sticky_Task Off"},
       {"IrIn C.1, s_w0", "s_w0 = s_w0 + 1", "Poke 127, s_w0"}},
      {"[\"KOBRIX.basic\", \"SerTxd (\\\"hi\\\", 13)\"]", {"SerTxd (\"hi\", 13)"},
       {"SerTxd (\"hi\", 13)"}},
      {"[\"KOBRIX.BASIC\", \"Let b0 = b0 \\\\ 2\"]", {"Let b0 = b0 \\ 2"}, {"Let b0 = b0 \\ 2"}},
      {"[\"KOBRIX.basic\", \"   \"]", {}, {}},
      {"[\"KOBRIX.basic\", \"\"]", {}, {}},
  };
  expectOnBothSeries(cases);
}

TEST_F(TextBlocks, LcdTextsFillTwentyPositions) {
  struct Text {
    const char* text;  // as project.json holds it
    const char* comment;
    QString data;
  };
  // Padding counts positions, not source characters: ab"cd takes five and leaves 15 blanks, and so
  // do the two accented letters around the t, at two bytes each. The 25 letters are cut to 20. The
  // comment line keeps the whole text, escapes included.
  const Text texts[] = {
      {"", "; line1 ", "\"" + Blanks(20) + "\""},
      {"abcdefghijklmnopqrstuvwxy", "; line1 abcdefghijklmnopqrstuvwxy",
       "\"abcdefghijklmnopqrst\""},
      {"ab\\\"cd", "; line1 ab\\\"cd", "\"ab\", 34, \"cd" + Blanks(15) + "\""},
      {"\xc3\xa9t\xc3\xa9", "; line1 \u00e9t\u00e9",
       "195, 169, \"t\", 195, 169, \"" + Blanks(15) + "\""},
      {"\\\\", "; line1 \\\\", "92, \"" + Blanks(19) + "\""},
      {"[", "; line1 [", "\"[" + Blanks(19) + "\""},  // a text, not a reporter
  };
  for (const Text& t : texts) {
    start("KOBRIX-5T");
    const QByteArray list = QByteArray("[\"KOBRIX.lcdOutput\", \"B.0\", \"line1\", \"") + t.text +
                            "\"]";
    EXPECT_EQ(block(list), (QStringList{t.comment, AT_LINE1, Data(t.data)})) << t.text;
  }
  start("KOBRIX-5T");
  // For this line word no position is sent first, only the data.
  EXPECT_EQ(block(LCD("bottom", "\"Hi\"")),
            (QStringList{"; bottom Hi", Data("\"Hi" + Blanks(18) + "\"")}));
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(TextBlocks, TheLcdTextsPositions) {
  const auto positions = KOBRIX_lcdOutput_GetText("A\\\"\xc3\xa9\\");
  EXPECT_EQ(positions[0], 'A');
  // An escaped character carries 256 on top of its code, here 34 + 256 = 290, so it stays distinct
  // from a plain byte, which ends at 255.
  EXPECT_EQ(positions[1], '"' + 256);
  EXPECT_EQ(positions[2], 0xC3);
  EXPECT_EQ(positions[3], 0xA9);
  for (int k = 4; k < LCD_WIDTH; ++k)
    EXPECT_EQ(positions[k], ' ');  // the last backslash ends the text
}

TEST_F(TextBlocks, ATranslatedLineWordCountsAsItsEnglish) {
  start("KOBRIX-4T");
  MenuItems::Menu_AddTranslated("ligne1=line1");
  EXPECT_EQ(block(LCD("ligne1", "\"Hi\"")),
            (QStringList{"; line1 Hi", AT_LINE1, Data("\"Hi" + Blanks(18) + "\"")}));
}

TEST_F(TextBlocks, InfraredWaitsAndTheReporterShareOneByte) {
  start("KOBRIX-5T");
  // The reporter takes byte 127 here; both waits must then poke that same byte, or the reporter
  // would read a value no wait has written.
  KOBRIX_Variables("KOBRIX.irinResult");  // reserves it first
  EXPECT_EQ(block("[\"KOBRIX.waitforIrIn\", \"C.1\"]").last(), "Poke 127, s_w0");
  EXPECT_EQ(block("[\"KOBRIX.waitforIrIn+1\", \"C.2\"]").last(), "Poke 127, s_w0");
  EXPECT_EQ(lines().first(), "  Peek 127, s_w0");
  EXPECT_EQ(KOBRIX_IrInVar, "127");
}

TEST_F(TextBlocks, RawBasicArrowsIndentAndOutdent) {
  start("KOBRIX-3W");
  QStringList written;
  // The arrows write no line themselves: the first sets the next line two blanks deeper, and the
  // second takes that back before EndIf.
  for (const char* list : {"[\"KOBRIX.basic\", \"If b0 = 1 Then\"]", "[\"KOBRIX.basic\", \">\"]",
                           "[\"KOBRIX.outputOn\", \"B.1\"]", "[\"KOBRIX.basic\", \"<\"]",
                           "[\"KOBRIX.basic\", \"EndIf\"]"})
    written += block(list);
  EXPECT_EQ(written, (QStringList{"If b0 = 1 Then", "  High B.1", "EndIf"}));
}

}  // namespace
