/*
 * Measures a text's advance width against a one-pixel image, so the image's resolution scales
 * point sizes; only family, size and bold carry over.
 */
#include "ui/textwidth.h"

#include <QFontMetricsF>

QImage MakeMeasuringPicture() { return QImage(1, 1, QImage::Format_ARGB32); }

qreal MeasureTextWidth(const QImage& picture, const QFont& font, const QString& text) {
  QFont surface(font.family());
  if (font.pointSizeF() > 0)
    surface.setPointSizeF(font.pointSizeF());
  else if (font.pixelSize() > 0)
    surface.setPixelSize(font.pixelSize());
  surface.setBold(font.bold());
  return QFontMetricsF(surface, &picture).horizontalAdvance(text);
}
