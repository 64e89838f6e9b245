/*
 * Converts between a control's position in its parent and its position in the window by adding or
 * subtracting the parent's origin.
 */
#include "platform/place.h"

#include <QWidget>

namespace platform {
namespace {

// The parent's origin in window coordinates; a window has none.
QPoint parentOrigin(const QWidget* control) {
  const QWidget* parent = control->isWindow() ? nullptr : control->parentWidget();
  // A parent that is the window itself has its origin at (0, 0), so nothing needs adding.
  if (!parent || parent->isWindow())
    return {};
  return parent->mapTo(parent->window(), QPoint(0, 0));
}

}  // namespace

int Left(const QWidget* control) { return control->x() + parentOrigin(control).x(); }
int Top(const QWidget* control) { return control->y() + parentOrigin(control).y(); }

QRect WindowRect(const QWidget* control) {
  return QRect(QPoint(Left(control), Top(control)), control->size());
}

// The inverse of Left and Top: with the parent at (20, 30), a target of (50, 40) moves the control
// to (30, 10) in it.
void MoveTo(QWidget* control, int left, int top) {
  control->move(QPoint(left, top) - parentOrigin(control));
}

void Place(QWidget* control, int left, int top, int width, int height) {
  control->setGeometry(QRect(QPoint(left, top) - parentOrigin(control), QSize(width, height)));
}

}  // namespace platform
