// Message boxes through the scripted dialogs: icons, button sets, roles and result codes.
#include "foundations/foreign.h"
#include "platform/testing/scripteddialogs.h"
#include "testfolders.h"

#include <gtest/gtest.h>

using platform::MessageButton;
using platform::MessageIcon;

namespace {
std::string s(const QString& q) { return q.toStdString(); }
// Must match what Ask_MsgBox joins from Vantu::AppName, " - " and Vantu::AppDescription when no
// title is given.
const char* const kDefaultTitle = "MacBRQ - Scratch to KOBRIX";
}  // namespace

// Asks the same question four times for each button set, once per possible answer, and checks the
// code returned as well as the request that was shown. The captions are compared in English, so no
// other language may be active.
TEST(MessageBox, ButtonSetsRolesAndCodes) {
  struct Case {
    qint32 flags;
    const char* action; const char* alternate; const char* cancel;
    MessageButton byDefault, byEscape;
    // Where a caption is empty, the expected code is 2, the result for a button that the set
    // lacks. The last row adds 64 to show that icon bits don't disturb the choice of set.
    int actionCode, alternateCode, cancelCode;
  } cases[] = {
      {0, "OK", "", "", MessageButton::Action, MessageButton::Action, 1, 2, 2},
      {1, "OK", "", "Cancel", MessageButton::Action, MessageButton::Cancel, 1, 2, 2},
      {2, "Abort", "Retry", "Ignore", MessageButton::Cancel, MessageButton::Cancel, 3, 4, 5},
      {3, "Yes", "No", "Cancel", MessageButton::Action, MessageButton::Cancel, 6, 7, 2},
      {4, "Yes", "", "No", MessageButton::Action, MessageButton::None, 6, 2, 7},
      {5, "Retry", "", "Cancel", MessageButton::Action, MessageButton::Cancel, 4, 2, 2},
      {6, "OK", "", "", MessageButton::Action, MessageButton::None, 1, 2, 2},
      {7 + 64, "OK", "", "", MessageButton::Action, MessageButton::None, 1, 2, 2},
  };
  for (const Case& c : cases) {
    platform::testing::ScriptedMessageDialogs boxes;
    // The answers are used in this order, one per call below.
    boxes.answers = {MessageButton::Action, MessageButton::Alternate, MessageButton::Cancel,
                     MessageButton::None};
    EXPECT_EQ(Foreign::Ask_MsgBox("m", "e", c.flags, "t"), c.actionCode) << c.flags;
    EXPECT_EQ(Foreign::Ask_MsgBox("m", "e", c.flags, "t"), c.alternateCode) << c.flags;
    EXPECT_EQ(Foreign::Ask_MsgBox("m", "e", c.flags, "t"), c.cancelCode) << c.flags;
    EXPECT_EQ(Foreign::Ask_MsgBox("m", "e", c.flags, "t"), 2) << c.flags;  // closed otherwise
    // The first request stands for all four, which are built from the same arguments.
    const platform::MessageRequest& r = boxes.shown.at(0);
    EXPECT_EQ(s(r.actionCaption), c.action);
    EXPECT_EQ(s(r.alternateCaption), c.alternate);
    EXPECT_EQ(s(r.cancelCaption), c.cancel);
    EXPECT_EQ(r.defaultButton, c.byDefault) << c.flags;
    EXPECT_EQ(r.escapeButton, c.byEscape) << c.flags;
    EXPECT_EQ(s(r.title), "t");
    EXPECT_EQ(s(r.message), "m");
    EXPECT_EQ(s(r.explanation), "e");
  }
}

// Only 16, 32, 48 and 64 name an icon. Mixed bits such as 80 (64 + 16) and 112 (all three) give
// none, and the 4 in 64 + 4 picks buttons without touching the icon.
TEST(MessageBox, Icons) {
  struct Case { qint32 flags; MessageIcon icon; } cases[] = {
      {0, MessageIcon::None}, {16, MessageIcon::Stop}, {32, MessageIcon::Question},
      {48, MessageIcon::Caution}, {64 + 4, MessageIcon::Note}, {80, MessageIcon::None},
      {112, MessageIcon::None}};
  for (const Case& c : cases) {
    platform::testing::ScriptedMessageDialogs boxes;
    Foreign::Ask_MsgBox("m", "", c.flags, "");
    EXPECT_EQ(boxes.shown.at(0).icon, c.icon) << c.flags;
    // The title passed in was empty, so the default one must appear.
    EXPECT_EQ(s(boxes.shown.at(0).title), kDefaultTitle);
  }
}

TEST(MessageBox, SayForms) {
  // One recorder serves all four calls, so shown[0] to shown[3] follow their order.
  platform::testing::ScriptedMessageDialogs boxes;
  Foreign::Say("hello", 0, "");
  Foreign::Say("careful", 48, "Title");
  Foreign::Say("msg", "explained", 0, "");
  Foreign::Say("msg", "explained", 16, "Head");
  ASSERT_EQ(boxes.shown.size(), 4u);
  // Icon 0 means "not given" to Say and becomes 64, the note; Ask_MsgBox with 0 shows no icon.
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Note);
  EXPECT_EQ(s(boxes.shown[0].title), kDefaultTitle);
  EXPECT_EQ(s(boxes.shown[0].actionCaption), "OK");
  EXPECT_TRUE(boxes.shown[0].cancelCaption.isEmpty());
  EXPECT_EQ(boxes.shown[1].icon, MessageIcon::Caution);
  EXPECT_EQ(s(boxes.shown[1].title), "Title");
  // An explanation without a title becomes the title.
  EXPECT_EQ(s(boxes.shown[2].title), "explained");
  EXPECT_TRUE(boxes.shown[2].explanation.isEmpty());
  // A title of its own keeps the explanation in its place.
  EXPECT_EQ(s(boxes.shown[3].title), "Head");
  EXPECT_EQ(s(boxes.shown[3].explanation), "explained");
  EXPECT_EQ(boxes.shown[3].icon, MessageIcon::Stop);
}

// Captions are translated when the box is requested, so the language set at that moment counts.
// TestFolders comes first because SetLanguage needs the folder that holds Testish.po.
TEST(MessageBox, CaptionsFollowTheLanguage) {
  TestFolders folders;
  Foreign::SetLanguage(QStringLiteral("Testish"));
  platform::testing::ScriptedMessageDialogs boxes;
  Foreign::Say("m", 0, "");
  // Back to English, as the language is global and later tests expect English captions. The
  // recorded request already holds its translated text, so it can still be checked.
  Foreign::SetLanguage(QString());
  EXPECT_EQ(s(boxes.shown.at(0).actionCaption), "D'accord");
}
