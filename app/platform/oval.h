#pragma once
// A small filled oval with a help tag: the link lamp of the main window.
#include <QColor>
#include <QWidget>

namespace platform {

class Oval : public QWidget {
  Q_OBJECT
public:
  explicit Oval(QWidget* parent = nullptr);

  QColor fillColor() const { return fill_; }
  void setFillColor(const QColor& color);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor fill_{255, 0, 0};
};

}  // namespace platform
