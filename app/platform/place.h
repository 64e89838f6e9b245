#pragma once
// Controls sit inside group boxes, but their places are told in the coordinates of the
// window's content area. These read and set a control's place in those coordinates.
#include <QRect>

class QWidget;

namespace platform {

int Left(const QWidget* control);  // from the window's content area
int Top(const QWidget* control);
QRect WindowRect(const QWidget* control);
// Moves the control so that its top-left corner lies at (left, top) of the window.
void MoveTo(QWidget* control, int left, int top);
void Place(QWidget* control, int left, int top, int width, int height);

}  // namespace platform
