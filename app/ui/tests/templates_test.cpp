// Templates: the list beside the application, the new project in the documents folder,
// and its rewrite into the interface language, byte for byte and as an archive.
#include "windowfixture.h"

#include "foundations/utility.h"
#include "platform/testing/openeddocuments.h"
#include "platform/zipwriter.h"
#include "ui/templaterewrite.h"

#include <QComboBox>
#include <QPushButton>

#include <zip.h>

namespace {

// A small template: every bracket of the block list and the menus stands apart.
const QByteArray kHead =
    "{\n"
    "\t\"objName\": \"Stage\",\n"
    "\t\"info\": {\n"
    "\t\t\"savedExtensions\": [{\n"
    "\t\t\t\"extensionName\": \"KOBRIX\",\n"
    "\t\t\t\"blockSpecs\": [\n";
// Each entry serves a case of the rewrite: "motor A" and "Motor A" differ only in case, "outputOn"
// is an opcode that is also listed for translation, the infrared block's text is missing from the
// translate menu, and lcdLine comes after that menu.
const QByteArray kTemplate =
    kHead +
    "\t\t\t\t[ \" \", \"output %m.outputPin on\", \"outputOn\", \"B.0\" ],\n"
    "\t\t\t\t[ \"w\", \"wait for infrared on %m.inputPin\", \"waitforIrIn\", \"C.0\" ],\n"
    "\t\t\t\t[ \"r\", \"B.1\", \"B.1\" ]\n"
    "\t\t\t],\n"
    "\t\t\t\"menus\": {\n"
    "\t\t\t\t\"outputPin\": [ \"B.0\", \"B.1\" ],\n"
    "\t\t\t\t\"sensorType\": [ \"switch\", \"touch\", \"output\" ],\n"
    "\t\t\t\t\"motor\": [ \"motor A\", \"Motor A\" ],\n"
    "\t\t\t\t\"translate\": [ \"output %m.outputPin on\", \"switch\", \"touch\", \"output\", "
    "\"motor A\", \"outputOn\", \"Hello\" ],\n"
    "\t\t\t\t\"lcdLine\": [ \"Hello\" ]\n"
    "\t\t\t}\n"
    "\t\t}]\n"
    "\t}\n"
    "}\n";

// The order counts: archive listings are compared with it name by name, and project.json at index
// 6 is where the rewritten text is looked up.
const char* const kMembers[] = {"0.png", "0.wav", "1.svg", "1.wav", "2.svg", "3.png",
                                "project.json"};

// Archive members in their directory's order, with how each is stored.
struct Stored {
  QString name;
  QByteArray data;
  // The zip compression method, compared with ZIP_CM_DEFLATE.
  int method;
  // Number of extra fields, those of the local header and of the central directory added together.
  int extras;
};

// Gives an empty list when the archive cannot be opened, so a caller has to check the size before
// it indexes. The checks for absent comments are made here, for the archive and for each member.
QList<Stored> ReadArchive(const QString& path) {
  QList<Stored> members;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
  if (!archive)
    return members;
  // No comment has a length of -1, so the check below passes only if the call has written 0.
  int commentLength = -1;
  zip_get_archive_comment(archive, &commentLength, 0);
  EXPECT_EQ(commentLength, 0);
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(archive, zip_uint64_t(i), 0, &st);
    // st.size is the unpacked size, so the buffer holds the member's content as it was before
    // compression.
    QByteArray data(qsizetype(st.size), 0);
    zip_file_t* f = zip_fopen_index(archive, zip_uint64_t(i), 0);
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    zip_uint32_t memberComment = 0;
    zip_file_get_comment(archive, zip_uint64_t(i), &memberComment, 0);
    EXPECT_EQ(memberComment, 0u);
    members.append({QString::fromUtf8(st.name), data, int(st.comp_method),
                    zip_file_extra_fields_count(archive, zip_uint64_t(i),
                                                ZIP_FL_LOCAL | ZIP_FL_CENTRAL)});
  }
  // Closes the archive without writing to it. The names had to be copied into QStrings before
  // this, as st.name points to memory the archive owns.
  zip_discard(archive);
  return members;
}

// Writes the media in the order given and project.json last. The ASSERT at the end leaves only
// this function: a test that calls it runs on after a failure.
void WriteTemplate(const QString& path, const QByteArray& project, const QStringList& media) {
  platform::ZipWriter archive(path);
  for (const QString& name : media) {
    archive.createFile(name);
    // The last three bytes are a NUL and two that are not valid UTF-8, so a member handled as text
    // on its way would come out changed. The length 3 is given because a plain literal would end
    // at the NUL.
    archive.write("media " + name.toUtf8() + QByteArray("\0\x80\xff", 3));
    archive.closeFile();
  }
  archive.createFile(QStringLiteral("project.json"));
  archive.write(project);
  archive.closeFile();
  ASSERT_TRUE(archive.close());
}

// Without project.json, which WriteTemplate adds itself.
const QStringList kMedia = {"0.png", "0.wav", "1.svg", "1.wav", "2.svg", "3.png"};

class TemplateTest : public WindowTest {
protected:
  QTemporaryDir documents;
  platform::testing::OpenedDocuments opened;

  void SetUp() override {
    WindowTest::SetUp();
    // Set again for every test of this fixture, so a test that points the variable elsewhere does
    // not affect the next one.
    qputenv("MACBRQ_DOCUMENTS_DIR", documents.path().toUtf8());
    QFile::copy(QStringLiteral(FIXTURES_DIR "/Templatish.po"), At("languages/Templatish.po"));
  }
  QString Doc(const QString& name) const { return documents.filePath(name); }
  // The single byte is no zip archive. That is enough for listing and plain copying, but a test
  // that copies such a file has to clear App::useLanguage first, so that no rewrite is tried.
  void Touch(const QString& path) { WriteFile(path, "x"); }
};

}  // namespace

// Block texts and menu items change, while opcodes and the translate menu itself stay. The new
// menus follow the translate menu, without indentation. "Motor A" becomes "moteur A" as well, yet
// only one pair is written for it; "TOUCH", which differs from "touch" only in case, gets no pair,
// nor does "Hello", translated in the later lcdLine. Quotes and backslashes in a translation are
// escaped.
TEST_F(TemplateTest, RewriteTranslatesBlockTextsAndListedItemsAndAddsTheTwoMenus) {
  Open("[Settings]\nLanguage=Templatish\n");
  const QByteArray expected =
      kHead +
      "\t\t\t\t[ \" \", \"sortie %m.outputPin allumée\", \"outputOn\", \"B.0\" ],\n"
      "\t\t\t\t[ \"w\", \"attendre \\\"IR\\\" sur %m.inputPin\", \"waitforIrIn\", \"C.0\" ],\n"
      "\t\t\t\t[ \"r\", \"B.1\", \"B.1\" ]\n"
      "\t\t\t],\n"
      "\t\t\t\"menus\": {\n"
      "\t\t\t\t\"outputPin\": [ \"B.0\", \"B.1\" ],\n"
      "\t\t\t\t\"sensorType\": [ \"inter\\\\rupteur\", \"TOUCH\", \"sortie\" ],\n"
      "\t\t\t\t\"motor\": [ \"moteur A\", \"moteur A\" ],\n"
      "\t\t\t\t\"translate\": [ \"output %m.outputPin on\", \"switch\", \"touch\", \"output\", "
      "\"motor A\", \"outputOn\", \"Hello\" ],\n"
      "\"language\": [ \"Templatish\" ],\n"
      "\"translated\": [ \"inter\\\\rupteur=switch\", \"sortie=output\", \"moteur A=motor A\" ],\n"
      "\t\t\t\t\"lcdLine\": [ \"Bonjour\" ]\n"
      "\t\t\t}\n"
      "\t\t}]\n"
      "\t}\n"
      "}\n";
  // Open has to come first, since it takes App::useLanguage from the settings.
  EXPECT_EQ(TemplateRewrite::ProjectText(kTemplate, App::useLanguage).toStdString(),
            expected.toStdString());
}

TEST_F(TemplateTest, RewriteInEnglishOrWithoutTranslateMenu) {
  Open();
  // English: nothing differs, so only the language menu is added.
  const QByteArray english = TemplateRewrite::ProjectText(kTemplate, QStringLiteral("English"));
  QByteArray withLanguage = kTemplate;
  // The comma keeps the replacement to the translate menu: lcdLine also ends in "Hello", but as
  // the last menu it has no comma after its bracket.
  withLanguage.replace("\"Hello\" ],\n", "\"Hello\" ],\n\"language\": [ \"English\" ],\n");
  EXPECT_EQ(english.toStdString(), withLanguage.toStdString());

  // With the key renamed the text is still valid JSON, but there is no list of what to translate,
  // so it comes back byte for byte, without even a language menu.
  QByteArray noTranslate = kTemplate;
  noTranslate.replace("\"translate\":", "\"notTranslate\":");
  EXPECT_EQ(TemplateRewrite::ProjectText(noTranslate, QStringLiteral("x")), noTranslate);

  // A text cut off inside a block or the translate menu is copied whole.
  for (const char* cut : {"\"waitforIrIn\"", "\"outputOn\", \"Hello\""}) {
    // Ends the text right after the marker. The first marker lies in the second block; the second
    // one is found only in the translate menu, because in the block list "outputOn" is followed by
    // "B.0".
    const QByteArray part = kTemplate.left(kTemplate.indexOf(cut) + qstrlen(cut));
    EXPECT_EQ(TemplateRewrite::ProjectText(part, QStringLiteral("x")), part) << cut;
  }
  EXPECT_EQ(TemplateRewrite::JsonEscaped(QStringLiteral("a\"b\\c\nd é")).toStdString(),
            "a\\\"b\\\\c\\u000ad é");
}

// The ending alone decides, in either case: the folder folder.sb2 is listed, while c.txt and the
// folder notes are not. The stored name has no ending and other capitals, and still selects
// kobrix-1w.sb2.
TEST_F(TemplateTest, TheListShowsSb2ItemsSortedAndSelectsTheStoredOne) {
  for (const char* name : {"b.sb2", "A.SB2", "c.txt", "kobrix-1w.sb2"})
    Touch(At(QStringLiteral("templates/") + QLatin1String(name)));
  QDir(At("templates")).mkdir("notes");
  QDir(At("templates")).mkdir("folder.sb2");
  BRQ_Window& w = Open("[Template]\nUsed=Kobrix-1W\n");
  EXPECT_EQ(Rows(w.popTemplateFiles),
            (QStringList{"A.SB2", "b.sb2", "folder.sb2", "kobrix-1w.sb2"}));
  EXPECT_EQ(s(w.popTemplateFiles->currentText()), "kobrix-1w.sb2");
  EXPECT_TRUE(w.popTemplateFiles->isEnabled());
  EXPECT_TRUE(w.btnOpenTemplateFile->isEnabled());
}

// The default name is stored although the folder has no such file; the selected row and the stored
// name then differ until a project is made.
TEST_F(TemplateTest, WithoutAStoredNameTheDefaultIsStoredAndRowZeroChosen) {
  Touch(At("templates/b.sb2"));
  BRQ_Window& w = Open();
  EXPECT_EQ(s(App::useTemplate), "kobrix-1w");
  EXPECT_EQ(w.popTemplateFiles->currentIndex(), 0);
}

TEST_F(TemplateTest, AnEmptyFolderLeavesBothControlsDisabled) {
  BRQ_Window& w = Open();
  EXPECT_EQ(w.popTemplateFiles->count(), 0);
  EXPECT_FALSE(w.popTemplateFiles->isEnabled());
  EXPECT_FALSE(w.btnOpenTemplateFile->isEnabled());
  EXPECT_EQ(s(App::useTemplate), "kobrix-1w");
}

// The first click fills the gap between 001 and 003. The loop then takes 004 to 999, so together
// with 002 from that click and the folder named 001 no three-digit number is left, and the name
// grows to four digits.
TEST_F(TemplateTest, NewProjectsTakeTheFirstFreeNumber) {
  WriteTemplate(At("templates/kobrix-3w.sb2"), kTemplate, kMedia);
  Touch(Doc("Untitled_001.sb2"));
  Touch(Doc("Untitled_003.sb2"));
  Touch(Doc("Untitled_2.sb2"));  // not number 2's name
  BRQ_Window& w = Open("[Settings]\nLanguage=English\n[Template]\nUsed=kobrix-3w\n");
  App::useLanguage.clear();  // as after choosing English: the copy stays as shipped
  w.btnOpenTemplateFile->click();
  EXPECT_EQ(opened.paths, QStringList{Doc("Untitled_002.sb2")});
  // Equal byte for byte, so the archive was copied and not packed anew.
  EXPECT_EQ(ReadFile(Doc("Untitled_002.sb2")), ReadFile(At("templates/kobrix-3w.sb2")));
  EXPECT_EQ(s(App::useTemplate), "kobrix-3w");

  for (int n = 4; n <= 999; ++n)
    Touch(Doc(QStringLiteral("Untitled_%1.sb2").arg(n, 3, 10, QLatin1Char('0'))));
  QFile::remove(Doc("Untitled_001.sb2"));
  QDir(documents.path()).mkdir("Untitled_001.sb2");  // a folder takes its number too
  w.btnOpenTemplateFile->click();
  EXPECT_EQ(opened.paths.last(), Doc("Untitled_1000.sb2"));
  EXPECT_TRUE(Messages().isEmpty()) << s(Messages().join('\n'));
}

// A link left dangling under the first name is not followed: the copy would land where
// the link points.
TEST_F(TemplateTest, ADanglingLinkTakesItsNumber) {
  Touch(At("templates/kobrix-1w.sb2"));
  ASSERT_TRUE(QFile::link(Doc("elsewhere.sb2"), Doc("Untitled_001.sb2")));
  BRQ_Window& w = Open();
  App::useLanguage.clear();
  w.btnOpenTemplateFile->click();
  EXPECT_EQ(opened.paths, QStringList{Doc("Untitled_002.sb2")});
  // exists() follows links, so this would be true if the copy had been written through the link.
  EXPECT_FALSE(QFileInfo::exists(Doc("elsewhere.sb2")));
}

// With no stored name, row zero is selected, here the only file. The click stores "A": the ending
// is dropped although it is in capitals.
TEST_F(TemplateTest, ARowInCapitalsFindsItsFileAndTheCopyIsRewritten) {
  // Eight members in all: seven media files and the project.json that WriteTemplate adds.
  WriteTemplate(At("templates/A.SB2"), kTemplate, kMedia + QStringList{"4.png"});
  BRQ_Window& w = Open("[Settings]\nLanguage=Templatish\n");
  w.btnOpenTemplateFile->click();
  EXPECT_EQ(s(App::useTemplate), "A");
  ASSERT_EQ(opened.paths, QStringList{Doc("Untitled_001.sb2")});
  const QList<Stored> members = ReadArchive(Doc("Untitled_001.sb2"));
  QStringList names;
  for (const Stored& m : members) {
    names << m.name;
    EXPECT_EQ(m.method, ZIP_CM_DEFLATE) << s(m.name);
    EXPECT_EQ(m.extras, 0) << s(m.name);
  }
  QStringList expectedNames;
  for (const char* name : kMembers)
    expectedNames << QLatin1String(name);
  EXPECT_EQ(names, expectedNames);  // the eighth member is not carried over
  // Has to stop the test on a wrong count, since members 1 and 6 are indexed next.
  ASSERT_EQ(members.size(), 7);
  // The 11 characters of "media 0.wav" and the three binary bytes make 14; the length is given so
  // that the NUL does not end the text.
  EXPECT_EQ(members[1].data, QByteArray("media 0.wav\0\x80\xff", 14));
  EXPECT_EQ(members[6].data, TemplateRewrite::ProjectText(kTemplate, "Templatish"));
  EXPECT_TRUE(Messages().isEmpty()) << s(Messages().join('\n'));
}

// Both 2.svg and 3.png are missing, but only the first in member order is reported, in a single
// message. The project is opened all the same, as an untranslated copy.
TEST_F(TemplateTest, AMissingMemberLeavesTheCopyAsCopied) {
  WriteTemplate(At("templates/kobrix-1w.sb2"), kTemplate, {"0.png", "0.wav", "1.svg", "1.wav"});
  BRQ_Window& w = Open("[Settings]\nLanguage=Templatish\n");
  w.btnOpenTemplateFile->click();
  EXPECT_EQ(ReadFile(Doc("Untitled_001.sb2")), ReadFile(At("templates/kobrix-1w.sb2")));
  ASSERT_EQ(Messages().size(), 1);
  EXPECT_TRUE(Messages()[0].startsWith("No 2.svg file in Scratch project file")) << s(Messages()[0]);
  EXPECT_EQ(opened.paths.size(), 1);
}

TEST_F(TemplateTest, WithoutADocumentsFolderNothingIsCopied) {
  Touch(At("templates/kobrix-1w.sb2"));
  BRQ_Window& w = Open();
  // Changed after the window is open and still effective at the click, so the folder is looked up
  // when the button is pressed.
  qputenv("MACBRQ_DOCUMENTS_DIR", Doc("gone").toUtf8());
  w.btnOpenTemplateFile->click();
  EXPECT_EQ(Messages(), QStringList{"Documents folder does not exist\r\n\r\n" + Doc("gone")});
  EXPECT_TRUE(opened.paths.isEmpty());
}

// A desktop with no application for .sb2 files: the user learns where the new project
// is and what opens it, in the window's language; one that opens it says nothing.
TEST_F(TemplateTest, WhereTheDesktopCannotOpenTheProjectTheMessageSaysWhereItIs) {
  Touch(At("templates/kobrix-1w.sb2"));
  BRQ_Window& w = Open();
  App::useLanguage.clear();
  opened.opens = false;
  w.btnOpenTemplateFile->click();
  EXPECT_EQ(opened.paths, QStringList{Doc("Untitled_001.sb2")});
  EXPECT_EQ(Messages(), QStringList{"The new project has been made as " + Doc("Untitled_001.sb2") +
                                    ", but this computer has no application that opens it. Open it "
                                    "with the Scratch 2 offline editor."});

  // Switches the translations alone. App::useLanguage stays empty, so the one-byte template is
  // still only copied while the message comes out in French.
  Foreign::SetLanguage(QString::fromUtf8("French-Fran\xc3\xa7" "ais"));
  w.btnOpenTemplateFile->click();
  ASSERT_EQ(Messages().size(), 2);
  // The file 001 from the first click exists, so this project is number 002. Only the path and the
  // program's name are looked for, which leaves the French wording free to change.
  EXPECT_TRUE(Messages()[1].contains(Doc("Untitled_002.sb2"))) << s(Messages()[1]);
  EXPECT_TRUE(Messages()[1].contains(QLatin1String("Scratch 2"))) << s(Messages()[1]);
  EXPECT_FALSE(Messages()[1].startsWith(QLatin1String("The new project"))) << s(Messages()[1]);

  opened.opens = true;
  w.btnOpenTemplateFile->click();
  // The third click adds a path but no message, so the count of messages stays at 2.
  EXPECT_EQ(opened.paths.size(), 3);
  EXPECT_EQ(Messages().size(), 2);
}

// The directory under the target's name makes the replacement fail. The failure is reported by
// close(), so its result is the one a caller must check; afterwards the directory has to be there
// still, with nothing beside it.
TEST(ZipWriter, AFailedWriteLeavesTheFileAsItWas) {
  QTemporaryDir folder;
  const QString path = folder.filePath("project.sb2");
  QDir(folder.path()).mkdir("project.sb2");  // cannot be replaced by a file
  platform::ZipWriter archive(path);
  archive.createFile("project.json");
  archive.write("{}");
  archive.closeFile();
  EXPECT_FALSE(archive.close());
  EXPECT_TRUE(QFileInfo(path).isDir());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList{"project.sb2"});  // no temporary file left behind
}
