// The real message box honours the default and escape roles it is given.
#include "platform/messagedialogs.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using platform::MessageButton;
using platform::MessageRequest;

namespace {

// Shows the request and presses a key in it once it is up; a dialog that is still open
// after the key is closed, so a test never hangs.
MessageButton showAndPress(const MessageRequest& request, Qt::Key key) {
  QTimer::singleShot(0, [key] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, key);
    QTimer::singleShot(0, [box = QPointer<QWidget>(box)] {
      if (box)
        box->close();
    });
  });
  return platform::messageDialogs().showModal(request);
}

MessageRequest request(const QString& action, const QString& alternate, const QString& cancel,
                       MessageButton byDefault, MessageButton byEscape) {
  MessageRequest r;
  r.title = QStringLiteral("Title");
  r.message = QStringLiteral("Message");
  r.actionCaption = action;
  r.alternateCaption = alternate;
  r.cancelCaption = cancel;
  r.defaultButton = byDefault;
  r.escapeButton = byEscape;
  return r;
}

}  // namespace

TEST(QtMessageDialogs, KeysFollowTheRoles) {
  struct Case {
    MessageRequest request;
    Qt::Key key;
    MessageButton expected;
  } cases[] = {
      {request("OK", "", "", MessageButton::Action, MessageButton::Action), Qt::Key_Return,
       MessageButton::Action},
      {request("OK", "", "", MessageButton::Action, MessageButton::Action), Qt::Key_Escape,
       MessageButton::Action},
      {request("OK", "", "Cancel", MessageButton::Action, MessageButton::Cancel), Qt::Key_Escape,
       MessageButton::Cancel},
      {request("Abort", "Retry", "Ignore", MessageButton::Cancel, MessageButton::Cancel),
       Qt::Key_Return, MessageButton::Cancel},
      {request("Yes", "No", "Cancel", MessageButton::Action, MessageButton::Cancel),
       Qt::Key_Return, MessageButton::Action},
      // No escape button: the key does nothing, and the box closed otherwise is None.
      {request("Yes", "", "No", MessageButton::Action, MessageButton::None), Qt::Key_Escape,
       MessageButton::None},
      {request("OK", "", "", MessageButton::Action, MessageButton::None), Qt::Key_Escape,
       MessageButton::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(showAndPress(c.request, c.key), c.expected)
        << c.request.actionCaption.toStdString() << " key " << c.key;
}
