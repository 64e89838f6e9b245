// The port and chip model lists that the window's opening fills for the device link.
#include "windowfixture.h"

#include "foundations/linkcontrols.h"
#include "foundations/portlists.h"
#include "foundations/utility.h"
#include "platform/oval.h"
#include "server/sockethandler.h"
#include "ui/utility_init.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

QStringList Rows(const QComboBox& list) {
  QStringList rows;
  for (int i = 0; i < list.count(); ++i)
    rows << list.itemText(i);
  return rows;
}

}  // namespace

TEST(PortList, RemembersEachPortOnceAndSelectsTheChosenOne) {
  struct Case {
    const char* list;
    const char* chosen;
    QStringList rows;
    // The current row expected afterwards; -1 means no row is current, as with an empty list.
    int selected;
  };
  // In the first case the second "A" is dropped, so "B" sits at row 1. In the fourth, "C" matches
  // no remembered port, so it is appended at row 2 and selected.
  const Case cases[] = {
      {"A|B|A", "B", {"A", "B"}, 1},
      {"", "", {}, -1},
      {"ttyUSB0|ttyACM0", "ttyacm0", {"ttyUSB0", "ttyACM0"}, 1},  // case ignored, not added
      {" A | |B ", "C", {"A", "B", "C"}, 2},                        // trimmed, empty skipped
      {"A|B", "", {"A", "B"}, 0},                                   // none chosen: row 0
  };
  for (const Case& c : cases) {
    App::useComPortList = QString::fromUtf8(c.list);
    App::useComPort = QString::fromUtf8(c.chosen);
    QComboBox list;
    list.setEditable(true);
    // No case expects this row, so Init_ComPort has to empty the list before filling it.
    list.addItem("stale");
    Utility::Init_ComPort(&list);
    EXPECT_EQ(Rows(list), c.rows) << c.list;
    EXPECT_EQ(list.currentIndex(), c.selected) << c.list;
    EXPECT_EQ(s(App::useComPortList), c.list);  // the remembered list is left as it was
  }
}

TEST(PortList, AddingSelectsAnEqualRowOrLeavesTheSelection) {
  QComboBox list;
  Utility::Init_PopupMenuAdd(&list, "  ");
  EXPECT_EQ(list.count(), 0);
  Utility::Init_PopupMenuAdd(&list, " one ");
  Utility::Init_PopupMenuAdd(&list, "two");
  EXPECT_EQ(Rows(list), (QStringList{"one", "two"}));
  // QComboBox makes the first row put into an empty list current by itself, so -1 shows that
  // adding leaves the earlier selection, here none, in place.
  EXPECT_EQ(list.currentIndex(), -1);
  Utility::Init_PopupMenuAdd(&list, "TWO");
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.currentIndex(), 1);
}

TEST(ModelList, TheStoredModelElseTheDefault) {
  // A stored name is matched without regard to case and shown in the list's spelling; "KOBRIX-5S"
  // and the empty name match no row and give "KOBRIX-4W".
  const std::pair<const char*, const char*> cases[] = {
      {"kobrix-3w", "KOBRIX-3W"}, {"KOBRIX-6T", "KOBRIX-6T"}, {"KOBRIX-5S", "KOBRIX-4W"},
      {"", "KOBRIX-4W"}};
  for (const auto& [stored, shown] : cases) {
    App::useKobrix = QString::fromUtf8(stored);
    QComboBox list;
    Utility::Init_Kobrix(&list);
    EXPECT_EQ(list.count(), 7);
    EXPECT_EQ(s(list.currentText()), shown) << stored;
  }
}

TEST(UtilityInit, KeepsTheHandlesFillsTheListsAndShowsTheFirstStatus) {
  App::useComPortList = "ttyUSB0";
  // This port is not in the remembered list, so Init must add it as a second row and select it.
  App::useComPort = "ttyUSB1";
  App::useKobrix = "KOBRIX-1W";
  QComboBox ports, models;
  platform::Oval lamp;
  // Starts green so that the red checked below can only come from Init.
  lamp.setFillColor(Qt::green);
  QLineEdit status;
  QTimer timer;
  platform::testing::FakeSerialPort port;
  // A port number left in the environment would replace the 50212 expected below.
  qunsetenv("MACBRQ_SERVER_PORT");
  SocketHandler server;
  Utility::Init(&ports, &models, &lamp, &status, &server, &port, &timer, nullptr);
  EXPECT_EQ(server.port(), 50212);
  EXPECT_FALSE(server.IsListening());
  EXPECT_EQ(Utility::popComPort, &ports);
  EXPECT_EQ(Utility::popKobrix, &models);
  EXPECT_EQ(Utility::ledCommsLinkStatus, &lamp);
  EXPECT_EQ(Utility::txtLedStatus, &status);
  EXPECT_EQ(Utility::sp, &port);
  EXPECT_EQ(Utility::tmr, &timer);
  EXPECT_EQ(Rows(ports), (QStringList{"ttyUSB0", "ttyUSB1"}));
  EXPECT_EQ(s(ports.currentText()), "ttyUSB1");
  EXPECT_EQ(s(models.currentText()), "KOBRIX-1W");
  EXPECT_EQ(s(status.text()), "Not connected to KOBRIX");
  EXPECT_EQ(lamp.fillColor(), QColor(255, 0, 0));
  Utility::Display("nothing is logged without a log area");
  // The kept handles point at this test's locals, so Reset runs while those still exist.
  Utility::Reset();
}
