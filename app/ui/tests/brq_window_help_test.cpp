// The Help link and the version label: the guide in the datasheets folder opens through
// the desktop, a missing guide or folder is reported.
#include "windowfixture.h"

#include "platform/testing/openeddocuments.h"
#include "platform/testing/openedaddresses.h"
#include "ui/linklabel.h"

#include <QLabel>
#include <QTest>
#include <QUrl>

namespace {

class HelpWindow : public WindowTest {
protected:
  platform::testing::OpenedDocuments documents;
  platform::testing::OpenedAddresses addresses;
};

TEST_F(HelpWindow, ShowPdfAddsTheEndingOnlyWhereItIsMissing) {
  BRQ_Window& w = Open();
  for (const char* name : {"guide.pdf", "Guide.PDF", "notes.txt.pdf"})
    WriteFile(At(QStringLiteral("datasheets/") + name), "%PDF-1.4\n");
  w.ShowPDF(QStringLiteral("guide"));
  w.ShowPDF(QStringLiteral("Guide.PDF"));
  w.ShowPDF(QStringLiteral("notes.txt"));
  EXPECT_EQ(documents.paths, (QStringList{At("datasheets/guide.pdf"), At("datasheets/Guide.PDF"),
                                          At("datasheets/notes.txt.pdf")}));
  EXPECT_EQ(Messages(), QStringList());
}

TEST_F(HelpWindow, HelpOpensTheGuideOrSaysItCannotBeFound) {
  BRQ_Window& w = Open();
  w.lnkHelp->Action();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(Messages(), QStringList{"Cannot find " + At("datasheets/BRQ.pdf")});
  EXPECT_EQ(s(dialogs.shown[0].title), "Show PDF Document");
  EXPECT_EQ(dialogs.shown[0].icon, platform::MessageIcon::Note);

  WriteFile(At("datasheets/BRQ.pdf"), "%PDF-1.4\n");
  QTest::mouseClick(w.lnkHelp, Qt::LeftButton);
  EXPECT_EQ(documents.paths, QStringList{At("datasheets/BRQ.pdf")});
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(HelpWindow, WithoutTheDatasheetsFolderOnlyTheLookupSpeaks) {
  BRQ_Window& w = Open();
  ASSERT_TRUE(QDir(At("datasheets")).removeRecursively());
  w.lnkHelp->Action();
  EXPECT_EQ(Messages(),
            QStringList{"Application subfolder does not exist\r\n\r\n" + At("datasheets")});
  EXPECT_TRUE(documents.paths.isEmpty());
}

// The press opens the guide's file address in the browser; the release adds nothing.
TEST_F(HelpWindow, TheVersionLabelOpensTheInstalledGuideOnThePress) {
  BRQ_Window& w = Open();
  QTest::mousePress(w.lblVersion, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(addresses.opened, QStringList{QUrl::fromLocalFile(At("datasheets/BRQ.pdf")).toString()});
  QTest::mouseRelease(w.lblVersion, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(addresses.opened.size(), 1);
  EXPECT_FALSE(w.lblVersion_MouseDown(3, 3));
  EXPECT_TRUE(documents.paths.isEmpty());
  EXPECT_EQ(Messages(), QStringList());
}

// A desktop with nothing to open the guide with: Help and the version label say so and
// name the guide's path, in the window's language.
TEST_F(HelpWindow, WhereTheDesktopCannotOpenTheGuideTheMessageNamesIt) {
  BRQ_Window& w = Open();
  WriteFile(At("datasheets/BRQ.pdf"), "%PDF-1.4\n");
  documents.opens = false;
  addresses.opens = false;
  w.lnkHelp->Action();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const std::string cannot = "This computer has no application that opens " + s(At("datasheets/BRQ.pdf"));
  EXPECT_EQ(s(dialogs.shown[0].message), cannot);
  EXPECT_EQ(s(dialogs.shown[0].title), "Show PDF Document");
  EXPECT_EQ(documents.paths, QStringList{At("datasheets/BRQ.pdf")});

  QTest::mousePress(w.lblVersion, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(s(dialogs.shown[1].message), cannot);
  EXPECT_EQ(addresses.opened.size(), 1);

  Foreign::SetLanguage(QString::fromUtf8("French-Fran\xc3\xa7" "ais"));
  w.lnkHelp->Action();
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(s(dialogs.shown[2].message),
            s(Foreign::Foreign(QStringLiteral("This computer has no application that opens %1"),
                               {At("datasheets/BRQ.pdf")})));
  EXPECT_TRUE(dialogs.shown[2].message.endsWith(At("datasheets/BRQ.pdf")));
  EXPECT_FALSE(dialogs.shown[2].message.startsWith(QLatin1String("This computer")));
}

// The guide as built: a whole PDF document of at least one page, which Help opens from
// the datasheets folder it is installed in.
TEST_F(HelpWindow, TheBuiltGuideIsAPdfDocumentThatHelpOpens) {
  const QByteArray guide = ReadFile(QStringLiteral(GUIDE_PDF));
  EXPECT_TRUE(guide.startsWith("%PDF-1."));
  EXPECT_TRUE(guide.endsWith("%%EOF\n"));
  EXPECT_TRUE(guide.contains("/Type /Page\n"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(GUIDE_PDF), At("datasheets/BRQ.pdf")));
  BRQ_Window& w = Open();
  w.lnkHelp->Action();
  EXPECT_EQ(documents.paths, QStringList{At("datasheets/BRQ.pdf")});
  EXPECT_EQ(Messages(), QStringList());
}

}  // namespace
