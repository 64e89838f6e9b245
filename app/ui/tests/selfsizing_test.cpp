// Self-sizing labels, link labels and push buttons fit their texts, measured as they
// measure them; links act on a click as a link does.
#include "platform/testing/openedaddresses.h"
#include "ui/autosizelabel.h"
#include "ui/autosizepushbutton.h"
#include "ui/linklabel.h"
#include "ui/textwidth.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Measures the bare text in the font the control has at that moment and drops the fraction of a
// pixel. Any margin is the caller's to add, and a font has to be set before this is called.
int Measured(const QWidget& control, const QString& text) {
  return int(MeasureTextWidth(MakeMeasuringPicture(), control.font(), text));
}

}  // namespace

// The label's own setText stores the text and fits the width, while QLabel::setText and
// QLabel::text, called by their qualified names, reach only what is shown. The height of 20 set at
// the start has to survive each fit.
TEST(AutoSizeLabel, WidthFollowsTheTextWrittenThroughItsTextProperty) {
  AutoSizeLabel label;
  label.resize(268, 20);
  label.setText("COM Port");
  EXPECT_EQ(label.width(), Measured(label, "COM Port"));
  EXPECT_GT(label.width(), 0);
  EXPECT_EQ(label.height(), 20);
  label.setText("");
  EXPECT_EQ(label.width(), 0);
  EXPECT_EQ(label.QLabel::text().toStdString(), "");

  // Changing only the shown text leaves the stored one, which the next refit measures.
  label.setText("Short");
  label.QLabel::setText("A much longer text shown");
  EXPECT_EQ(label.text().toStdString(), "Short");
  label.AutoSize();
  EXPECT_EQ(label.width(), Measured(label, "Short"));

  label.setWordWrap(true);  // several lines: the width stays
  label.resize(123, 20);
  label.setText("Another text");
  EXPECT_EQ(label.width(), 123);
  EXPECT_EQ(label.QLabel::text().toStdString(), "Another text");
}

// The three widths are compared with one another, not with Measured: bold has to come out wider
// than plain, italic exactly as wide. The fonts are set before the texts because the width is
// taken when a text is written.
TEST(AutoSizeLabel, BoldIsMeasuredBoldAndItalicUpright) {
  AutoSizeLabel plain, bold, italic;
  QFont b = bold.font();
  b.setBold(true);
  bold.setFont(b);
  QFont i = italic.font();
  i.setItalic(true);
  italic.setFont(i);
  const QString text = "Template for New Scratch Project";
  for (AutoSizeLabel* l : {&plain, &bold, &italic})
    l->setText(text);
  EXPECT_GT(bold.width(), plain.width());
  EXPECT_EQ(italic.width(), plain.width());
}

TEST(AutoSizePushButton, FortyPixelsBesideTheCaptionAndNeverBelowTheMinimum) {
  AutoSizePushButton button;
  button.resize(10, 30);
  EXPECT_EQ(button.MinimumWidth, 85);
  button.setText("");
  EXPECT_EQ(button.width(), 85);
  button.setText("Ok");
  // The caption needs more than 45 pixels before it counts, since 45 + 40 = 85 is the minimum; max
  // covers either case, whatever font the machine has. The fraction is cut after the 40 is added.
  EXPECT_EQ(button.width(), std::max(85, int(MeasureTextWidth(MakeMeasuringPicture(),
                                                              button.font(), "Ok") + 40)));
  const QString wide = "Download Communicator Program";
  button.setText(wide);
  EXPECT_EQ(button.width(),
            int(MeasureTextWidth(MakeMeasuringPicture(), button.font(), wide) + 40));
  EXPECT_EQ(button.text().toStdString(), wide.toStdString());
  EXPECT_EQ(button.QPushButton::text().toStdString(), wide.toStdString());
  EXPECT_EQ(button.height(), 30);
  button.MinimumWidth = 40;  // a minimum of 40 or less never shows
  // An empty caption measures 0, so 0 + 40 just meets the lowered minimum of 40.
  button.setText("");
  EXPECT_EQ(button.width(), 40);
}

TEST(LinkLabel, AClickRaisesActionOrOpensTheAddress) {
  // Declared before the link, so it is in place for each click and outlives the label.
  platform::testing::OpenedAddresses addresses;
  LinkLabel link;
  link.setText("Help");
  EXPECT_EQ(link.width(), Measured(link, "Help"));
  QSignalSpy actions(&link, &LinkLabel::Action);
  QTest::mouseClick(&link, Qt::LeftButton);
  EXPECT_EQ(actions.count(), 1);
  EXPECT_TRUE(addresses.opened.isEmpty());

  // An address takes the place of the signal: the click is recorded in opened and the count of
  // Action stays at 1.
  link.Url = "https://example.org/kobrix";
  QTest::mouseClick(&link, Qt::LeftButton);
  EXPECT_EQ(actions.count(), 1);
  EXPECT_EQ(addresses.opened, QStringList{"https://example.org/kobrix"});

  // Pressed on the link, released elsewhere: still one click.
  link.Url.clear();
  // The release point lies far outside the label. The count goes from 1 to 2, so the pair is
  // neither lost nor counted twice.
  QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(1, 1));
  QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(500, 500));
  EXPECT_EQ(actions.count(), 2);
}

TEST(LinkLabel, HoverLookOnlyWhenEnabledAndAlwaysRemovedOnLeaving) {
  LinkLabel link;
  link.setText("USB setup");
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&link, &enter);
  EXPECT_TRUE(link.font().underline());
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  // The order matters: the label is disabled while it still has the hover look, so the leave event
  // must undo underline and cursor on a disabled control. The second enter then finds it disabled
  // from the start and must change nothing.
  link.setEnabled(false);  // disabled under the pointer
  QCoreApplication::sendEvent(&link, &leave);
  EXPECT_FALSE(link.font().underline());
  EXPECT_EQ(link.cursor().shape(), Qt::ArrowCursor);
  QCoreApplication::sendEvent(&link, &enter);
  EXPECT_FALSE(link.font().underline());
  EXPECT_EQ(link.width(), Measured(link, "USB setup"));  // underline does not change it
}
