#include "ui/autosizepushbutton.h"

#include "ui/textwidth.h"

AutoSizePushButton::AutoSizePushButton(QWidget* parent) : QPushButton(parent) {}

void AutoSizePushButton::setText(const QString& value) {
  mText = value;
  QPushButton::setText(mText);
  AutoSize();
}

void AutoSizePushButton::AutoSize() {
  // The buttons' own measuring picture, shared by all of them for the whole run.
  static const QImage picture = MakeMeasuringPicture();
  int width = int(MeasureTextWidth(picture, font(), mText) + 40);
  if (width < MinimumWidth)
    width = MinimumWidth;
  resize(width, height());
}
