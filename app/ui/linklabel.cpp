#include "ui/linklabel.h"

#include "platform/addresses.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : AutoSizeLabel(parent) {}

// Claiming the press makes the release come to the link, wherever the pointer is then.
void LinkLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (Url.isEmpty())
    emit Action();
  else
    platform::addresses().open(Url);
}

void LinkLabel::enterEvent(QEnterEvent*) {
  if (!isEnabled())
    return;
  setCursor(Qt::PointingHandCursor);
  setUnderline(true);
}

void LinkLabel::leaveEvent(QEvent*) {
  setCursor(Qt::ArrowCursor);
  setUnderline(false);
}

void LinkLabel::setUnderline(bool on) {
  QFont f = font();
  f.setUnderline(on);
  setFont(f);
}
