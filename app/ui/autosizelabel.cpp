#include "ui/autosizelabel.h"

#include "ui/textwidth.h"

AutoSizeLabel::AutoSizeLabel(QWidget* parent) : QLabel(parent) {}

void AutoSizeLabel::setText(const QString& value) {
  mText = value;
  QLabel::setText(mText);
  AutoSize();
}

void AutoSizeLabel::AutoSize() {
  // One measuring picture serves every self-sizing label for the whole run.
  static const QImage picture = MakeMeasuringPicture();
  if (wordWrap())
    return;
  resize(int(MeasureTextWidth(picture, font(), mText)), height());
}
