// The translation layer: the .po reader, every lookup probe, placeholders and the
// reverse lookup, on a small fixture translation.
#include "foundations/app.h"
#include "foundations/foreign.h"
#include "platform/testing/scripteddialogs.h"
#include "testfolders.h"

#include <gtest/gtest.h>

namespace {

std::string s(const QString& q) { return q.toStdString(); }

// Each test starts with the fixture translation loaded and a recorder for message boxes. The
// language is set in two places because ForeignToEnglish also depends on App::useLanguage, as the
// ReverseLookup test shows by clearing it.
class ForeignTest : public ::testing::Test {
protected:
  TestFolders folders;
  platform::testing::ScriptedMessageDialogs boxes;
  void SetUp() override {
    Foreign::SetLanguage(QStringLiteral("Testish"));
    App::useLanguage = QStringLiteral("Testish");
  }
  // Both hold global state that would otherwise leak into the next test.
  void TearDown() override {
    Foreign::Reset();
    App::Reset();
  }
};

}  // namespace

// A text that isn't found as it stands is tried in looser forms: without its context, in another
// case, without "&", or without the punctuation around it. That punctuation is put back but blanks
// next to it are lost, so "- Hello -" gives "-Bonjour-". A miss returns the English text without
// its context, and an entry that has a context isn't found without it: "{ctx}B1" gives "b1", plain
// "B1" stays.
TEST_F(ForeignTest, ReaderAndLookups) {
  struct Case { const char* english; const char* expected; } cases[] = {
      {"", ""},
      {"Hello", "Bonjour"},
      {"HELLO", "Bonjour"},
      {"{lbl}Hello", "Bonjour"},  // an entry without context serves any context
      {"{btn}Open", "Ouvrir (bouton)"},
      {"Open", "Ouvrir"},
      {"{xyz}Open", "Ouvrir"},
      {"Save", "Enregistrer"},  // the first entry wins
      {"Line one\r\nLine two", "Ligne un\r\nLigne deux"},
      {"Line one\nLine two", "Line one\nLine two"},  // a lone line feed is another key
      {"Tabbed", "A\tB"},
      {"Slash", "a\\nb"},
      {"Capital", "x\r\ny"},
      {"Quote", "say \"hi\""},
      {"Split text", "Texte coupé"},
      {"Untranslated", "Untranslated"},
      {"One file", "One file"},  // plural entries are skipped
      {"Commented", "Commenté"},
      {"Lost", "Perdu"},
      {"Run one", "Run one"},  // entries not parted by an empty line: the last survives
      {"Run two", "Second"},
      {"{ctx}B1", "b1"},  // ... and keeps a context read earlier in the run
      {"B1", "B1"},
      {"&Print", "Imprimer"},
      {"Pr&int", "Imprimer"},
      {"File & Edit", "Fichier & Édition"},
      {"File &Edit", "File &Edit"},
      {"Print...", "Imprimer..."},
      {"Hello !", "Bonjour!"},
      {"¿Hello?", "¿Bonjour?"},
      {"...Hello", "...Bonjour"},
      {"- Hello -", "-Bonjour-"},
      {"&Print:", "Imprimer:"},
      {"été", "SUMMER"},  // the upper-case probe
      {"{ctx}Missing", "Missing"},
  };
  // The table holds accented UTF-8 text, which fromLatin1 would garble.
  for (const auto& c : cases)
    EXPECT_EQ(s(Foreign::Foreign(QString::fromUtf8(c.english))), c.expected) << c.english;
  EXPECT_TRUE(boxes.shown.empty());
}

// Numbering may start at 0 or 1. In "{0}-{1}" the leading "{0}" is dropped as a context, so "a"
// fills "{1}" and the result is "-a". With "%1 %2" and the arguments "%2" and "z", the first step
// gives "%2 %2" and the second fills only the first of these: "z %2". Placeholders without an
// argument stay, and surplus arguments are dropped. A text with no placeholder gets its arguments
// after an empty line, one per line.
TEST_F(ForeignTest, Placeholders) {
  struct Case { const char* text; QStringList args; const char* expected; } cases[] = {
      {"%1 and %2", {"x", "y"}, "y et x"},
      {"%0 %1", {"a", "b"}, "a b"},
      {"%1 %0", {"a", "b"}, "b a"},
      {"x{0}-{1}", {"a", "b"}, "xa-b"},
      {"({1}/{2})", {"a", "b"}, "(a/b)"},
      {"{0}-{1}", {"a", "b"}, "-a"},  // a leading "{...}" is a context
      {"%1 %1", {"a"}, "a %1"},
      {"%1 %2", {"a"}, "a %2"},
      {"%1", {"a", "b"}, "a"},
      {"%1 %2", {"%2", "z"}, "z %2"},  // filled in turn into the text as it reads then
      {"Could not open language file", {"/p"}, "Could not open language file\r\n\r\n/p"},
      {"Hello", {"a", "b"}, "Bonjour\r\n\r\na\r\nb"},
      {"Hello", {}, "Bonjour"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(s(Foreign::Foreign(QString::fromUtf8(c.text), c.args)), c.expected) << c.text;
}

TEST_F(ForeignTest, ReverseLookup) {
  EXPECT_EQ(s(Foreign::ForeignToEnglish("Bonjour")), "Hello");  // first msgid of it
  EXPECT_EQ(s(Foreign::ForeignToEnglish("BONJOUR")), "Hello");
  // Line breaks are spelled <CR><LF> on both sides of the reverse lookup, not as real control
  // characters.
  EXPECT_EQ(s(Foreign::ForeignToEnglish("Ligne un<CR><LF>Ligne deux")), "Line one<CR><LF>Line two");
  EXPECT_EQ(s(Foreign::ForeignToEnglish("Inconnu")), "Inconnu");
  // Testish is still loaded in Foreign at this point; the empty setting alone turns the reverse
  // lookup off.
  App::useLanguage.clear();
  EXPECT_EQ(s(Foreign::ForeignToEnglish("Bonjour")), "Bonjour");
}

// English needs no file and still strips contexts. The pseudo-language makes up its text by
// putting accents on certain letters, so translated texts stand out without a .po file.
TEST_F(ForeignTest, EnglishAndThePseudoLanguage) {
  for (const char* english : {"English", "eNgLiSh", ""}) {
    Foreign::SetLanguage(QString::fromLatin1(english));
    EXPECT_EQ(s(Foreign::Foreign("{ctx}Hello")), "Hello") << english;
    EXPECT_EQ(s(Foreign::Foreign("")), "");
  }
  // The last name tried was empty, and it is stored as "English".
  EXPECT_EQ(s(Foreign::useLanguage), "English");
  Foreign::SetLanguage(QStringLiteral("Foreign"));
  // The context goes before the accents are added. Case matters for some letters: "S" becomes "Š"
  // while "s" stays plain.
  EXPECT_EQ(s(Foreign::Foreign("{c}Scratch to KOBRIX")), "Šcrätch tõ KÔBRÏX");
  EXPECT_EQ(s(Foreign::Foreign("Yes, NO, Cue, aiu")), "Ýés, ÑÔ, Çûé, äìû");
}

TEST_F(ForeignTest, MissingAndUnsafeLanguageFilesLeaveEnglish) {
  // A name that could leave the languages folder is never a file name.
  QFile::copy(QStringLiteral(FIXTURES_DIR "/Testish.po"), folders.path("Testish.po"));
  // The copy made above sits next to the languages folder, just where "../Testish" leads. Without
  // it the lookups would fail for want of a file, and the test couldn't tell that the name was
  // refused.
  for (const char* name : {"Nowhere", "../Testish", "x/../../Testish", "..\\Testish"}) {
    Foreign::SetLanguage(QString::fromLatin1(name));
    // The requested name is kept even though nothing was loaded for it.
    EXPECT_EQ(s(Foreign::useLanguage), name);
    EXPECT_EQ(s(Foreign::Foreign("Hello")), "Hello") << name;
    // SetUp had filled this table from Testish, so a count of 0 shows that the old language was
    // cleared.
    EXPECT_EQ(Foreign::dForeignToEnglish.count(), 0) << name;
  }
  EXPECT_TRUE(boxes.shown.empty());
  // No languages folder: still nothing reported.
  QDir(folders.path("languages")).removeRecursively();
  Foreign::SetLanguage(QStringLiteral("Testish"));
  EXPECT_EQ(s(Foreign::Foreign("Hello")), "Hello");
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ForeignTest, UnreadableFileIsReportedInThePreviousLanguage) {
  // A folder where the file should be exists but cannot be read as a file.
  QDir(folders.path("languages")).mkdir(QStringLiteral("Broken.po"));
  // The pseudo-language is active when the next call fails, so an accented message proves that the
  // report is made before the old language is given up.
  Foreign::SetLanguage(QStringLiteral("Foreign"));
  Foreign::SetLanguage(QStringLiteral("Broken"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  const QString path = QFileInfo(folders.path("languages/Broken.po")).absoluteFilePath();
  // The path is added as an argument after translation and so carries no accents.
  EXPECT_EQ(s(boxes.shown[0].message), s(QStringLiteral("Çõûld ñõt õpéñ läñgûägé fìlé\r\n\r\n") + path));
  EXPECT_EQ(boxes.shown[0].icon, platform::MessageIcon::Note);
  EXPECT_EQ(s(Foreign::useLanguage), "Broken");
}

// A doubled backslash stands for one and takes no part in a line break, so the file text a\\nb
// decodes to a\nb with a plain letter n. An unknown escape such as \x stays as it is. The word
// <slash> in the input turns into a backslash too.
TEST_F(ForeignTest, DecodingSegments) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"plain", "plain"}, {"a\\nb", "a<CR><LF>b"}, {"a\\Nb", "a<CR><LF>b"},
      {"a\\tb", "a<TAB>b"}, {"a\\\\nb", "a\\nb"}, {"q\\\"", "q\""}, {"\\x", "\\x"},
      {"<slash>\\", "\\\\"}};
  for (const auto& c : cases)
    EXPECT_EQ(s(Foreign::DecodePoFileString(QString::fromUtf8(c.in))), c.out) << c.in;
}

// Reads the real French file, not the fixture. The copy must keep its name, because the language
// name plus ".po" is the file that SetLanguage looks for.
TEST_F(ForeignTest, ShippedFrenchTranslationReads) {
  QFile::copy(QStringLiteral(LANGUAGES_DIR "/French-Français.po"),
              folders.path(QStringLiteral("languages/French-Français.po")));
  Foreign::SetLanguage(QStringLiteral("French-Français"));
  EXPECT_EQ(s(Foreign::Foreign("Scratch to KOBRIX")), "Scratch vers KOBRIX");
  EXPECT_EQ(s(Foreign::Foreign("Cancel")), "Annuler");
  EXPECT_EQ(s(Foreign::Foreign("Failed to delete file %1", {"/x"})),
            "Impossible de supprimer le fichier /x");
}
