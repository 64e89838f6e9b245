/*
 * Paints an outlined ellipse in the stored colour; a colour change schedules a repaint.
 */
#include "platform/oval.h"

#include <QPainter>

namespace platform {

Oval::Oval(QWidget* parent) : QWidget(parent) { setMinimumSize(12, 12); }

void Oval::setFillColor(const QColor& color) {
  fill_ = color;
  update();
}

void Oval::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setBrush(fill_);
  // Inset by one pixel so the outline stays inside: 12 by 12 draws 10 by 10.
  painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

}  // namespace platform
