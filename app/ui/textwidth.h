#pragma once
// The width of a text as the self-sizing controls measure it: on an offscreen picture
// of 1 by 1 pixels, in the control's font name, size and bold setting only (upright,
// not underlined).
#include <QFont>
#include <QImage>
#include <QString>

qreal MeasureTextWidth(const QImage& picture, const QFont& font, const QString& text);
QImage MakeMeasuringPicture();
