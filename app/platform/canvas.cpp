/*
 * Keeps a picture and draws it unscaled on each repaint; setting one merely schedules that
 * repaint, and a null picture leaves the erased background.
 */
#include "platform/canvas.h"

#include <QPainter>

namespace platform {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);  // erased before each drawing
}

void Canvas::setBackdrop(const QPixmap& picture) {
  backdrop_ = picture;
  update();
}

void Canvas::paintEvent(QPaintEvent*) {
  if (backdrop_.isNull())
    return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, backdrop_);
}

}  // namespace platform
