#pragma once
// A label whose width follows its one-line text. Its text() is the text last written
// through setText(), even if the label's shown text was changed some other way since.
#include <QLabel>
#include <QString>

class AutoSizeLabel : public QLabel {
  Q_OBJECT
public:
  explicit AutoSizeLabel(QWidget* parent = nullptr);

  QString text() const { return mText; }
  // Stores the text, shows it and refits the width, also when the text is the same.
  void setText(const QString& value);
  // Width of the text, its fraction dropped; a multi-line label keeps its width.
  virtual void AutoSize();

private:
  QString mText;
};
