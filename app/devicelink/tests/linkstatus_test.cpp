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
  SetCommsLinkLed("Blue");
  EXPECT_EQ(LampColour(), "#00ff00");
}

TEST_F(Status, SameStatusTwiceTakesEffectOnce) {
  SetCommsLinkStatus("Communicating with KOBRIX", "", false);
  SetCommsLinkStatus("communicating with kobrix", "", false);
  EXPECT_EQ(LogLines(), QStringList{"Communicating with KOBRIX"});
  EXPECT_EQ(status.text(), "Communicating with KOBRIX");
  EXPECT_EQ(lamp.toolTip(), "Communicating with KOBRIX");
}

TEST_F(Status, ArgumentFillsThePlaceholder) {
  const QString key = "Wrong KOBRIX type connected - %1 connected";
  SetCommsLinkStatus(key, "KOBRIX-5T", false);
  SetCommsLinkStatus(key, "KOBRIX-3W", false);
  EXPECT_EQ(LogLines(), QStringList({key, key}));
  EXPECT_EQ(status.text(), "Wrong KOBRIX type connected - KOBRIX-3W connected");
  EXPECT_EQ(ComLink_Utility::useComPortStatusArg, "KOBRIX-3W");
}

TEST_F(Status, ForcedCallShowsTheStatusAgain) {
  SetCommsLinkStatus("Not connected to KOBRIX", "", false);
  status.clear();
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
  EXPECT_EQ(LampColour(), "#ff0000");
}

}  // namespace
