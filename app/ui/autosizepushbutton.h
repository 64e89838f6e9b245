#pragma once
// A push button whose width follows its caption (plus 40 pixels of margin), never below
// MinimumWidth; the buttons of one GroupName can be given one common width.
#include <QPushButton>
#include <QString>

class AutoSizePushButton : public QPushButton {
  Q_OBJECT
public:
  explicit AutoSizePushButton(QWidget* parent = nullptr);

  QString GroupName;
  qint32 MinimumWidth = 85;

  QString text() const { return mText; }
  // Stores the caption, shows it and refits the width.
  void setText(const QString& value);
  virtual void AutoSize();

private:
  QString mText;
};
