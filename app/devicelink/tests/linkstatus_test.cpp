/*
 * Checks how the link's status and lamp colour reach the bound controls and the log. Each test
 * calls the two setters and then compares the lamp, status field, log and remembered status. The
 * second fixture adds the shipped data folder and a French language setting, and puts both back
 * afterwards because they outlast a single test.
 */
#include "foundations/foreign.h"
#include "linkfixture.h"

namespace {

using Status = LinkTest;
using ComLink_Utility::SetCommsLinkLed;
using ComLink_Utility::SetCommsLinkStatus;

TEST_F(Status, LampColours) {
  SetCommsLinkLed("Yellow");
  EXPECT_EQ(LampColour(), "#ffff00");
  SetCommsLinkLed("red");
  EXPECT_EQ(LampColour(), "#ff0000");
  SetCommsLinkLed("GREEN");
  EXPECT_EQ(LampColour(), "#00ff00");
  // A colour name that isn't known leaves the lamp as it was, here still green.
  SetCommsLinkLed("Blue");
  EXPECT_EQ(LampColour(), "#00ff00");
}

TEST_F(Status, SameStatusTwiceTakesEffectOnce) {
  SetCommsLinkStatus("Communicating with KOBRIX", "", false);
  // The repeat differs only in letter case and still counts as the same status, so the first
  // spelling stays.
  SetCommsLinkStatus("communicating with kobrix", "", false);
  EXPECT_EQ(LogLines(), QStringList{"Communicating with KOBRIX"});
  EXPECT_EQ(status.text(), "Communicating with KOBRIX");
  EXPECT_EQ(lamp.toolTip(), "Communicating with KOBRIX");
}

TEST_F(Status, ArgumentFillsThePlaceholder) {
  const QString key = "Wrong KOBRIX type connected - %1 connected";
  SetCommsLinkStatus(key, "KOBRIX-5T", false);
  // The key is the same but the argument is new, which is enough to make it a new status. The log
  // takes the key with its placeholder, while the field shows the filled text.
  SetCommsLinkStatus(key, "KOBRIX-3W", false);
  EXPECT_EQ(LogLines(), QStringList({key, key}));
  EXPECT_EQ(status.text(), "Wrong KOBRIX type connected - KOBRIX-3W connected");
  EXPECT_EQ(ComLink_Utility::useComPortStatusArg, "KOBRIX-3W");
}

TEST_F(Status, ForcedCallShowsTheStatusAgain) {
  SetCommsLinkStatus("Not connected to KOBRIX", "", false);
  status.clear();
  // The forced flag overrides the check for a repeated status, so the field is filled again and
  // the log gets a second line.
  SetCommsLinkStatus(ComLink_Utility::useComPortStatus, ComLink_Utility::useComPortStatusArg, true);
  EXPECT_EQ(status.text(), "Not connected to KOBRIX");
  EXPECT_EQ(LogLines().size(), 2);
}

TEST_F(Status, UnboundControlsAreSkipped) {
  Utility::ledCommsLinkStatus = nullptr;
  Utility::txtLedStatus = nullptr;
  SetCommsLinkLed("Green");
  SetCommsLinkStatus("Communicating with KOBRIX", "", false);
  EXPECT_EQ(ComLink_Utility::useComPortStatus, "Communicating with KOBRIX");
  // With no lamp bound, the request for green doesn't reach this one, and it keeps its earlier
  // colour.
  EXPECT_EQ(LampColour(), "#ff0000");
}

}  // namespace

namespace {

class FrenchStatus : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    qputenv("MACBRQ_APP_DIR", SHIPPED_DATA_DIR);
  }
  void TearDown() override {
    Foreign::SetLanguage(QString());
    qunsetenv("MACBRQ_APP_DIR");
    LinkTest::TearDown();
  }
};

TEST_F(FrenchStatus, LanguageChangeShowsTheStatusAgain) {
  const QString key = "Wrong KOBRIX type connected - %1 connected";
  SetCommsLinkStatus(key, "KOBRIX-5T", false);
  // The literal is split after \xa7 because the "a" that follows is a hexadecimal digit and would
  // be read as part of the escape.
  Foreign::SetLanguage(QString::fromUtf8("French-Fran\xc3\xa7" "ais"));
  SetCommsLinkStatus(ComLink_Utility::useComPortStatus, ComLink_Utility::useComPortStatusArg, true);
  EXPECT_EQ(status.text(), QString::fromUtf8("Mauvais type de KOBRIX connect\xc3\xa9 - KOBRIX-5T connect\xc3\xa9"));
  EXPECT_EQ(lamp.toolTip(), status.text());
  EXPECT_EQ(ComLink_Utility::useComPortStatus, key);  // kept in English
}

TEST_F(FrenchStatus, EveryLinkTextIsTranslated) {
  Foreign::SetLanguage(QString::fromUtf8("French-Fran\xc3\xa7" "ais"));
  const char* keys[] = {"Not connected to KOBRIX",
                        "Attempting to communicate with KOBRIX",
                        "Communicating with KOBRIX",
                        "The KOBRIX is not communicating",
                        "Communications with KOBRIX were disconnected",
                        "Wrong KOBRIX type connected - %1 connected",
                        "KOBRIX chip is not communicating",
                        "Cannot open serial port %1 (%2,N,8,1)",
                        "Invalid baud rate %1"};
  // A text that comes back equal to its key counts as untranslated.
  for (const char* key : keys)
    EXPECT_NE(Foreign::Foreign(key), key) << key;
}

}  // namespace
