#pragma once
// A plain drawing area that shows a backdrop picture at its top-left corner.
#include <QPixmap>
#include <QWidget>

namespace platform {

class Canvas : public QWidget {
  Q_OBJECT
public:
  explicit Canvas(QWidget* parent = nullptr);

  QPixmap backdrop() const { return backdrop_; }
  void setBackdrop(const QPixmap& picture);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap backdrop_;
};

}  // namespace platform
