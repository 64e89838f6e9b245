// Draws the globe of the language button, 18 by 18 pixels, into the PNG file named on
// the command line: an ocean disc with a meridian, the equator and two land masses.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_earth OUTPUT.png\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QImage globe(18, 18, QImage::Format_ARGB32);
  globe.fill(Qt::transparent);
  QPainter p(&globe);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF disc(1, 1, 16, 16);
  p.setPen(Qt::NoPen);
  QRadialGradient ocean(QPointF(6.5, 6), 11);
  ocean.setColorAt(0, QColor(120, 190, 250));
  ocean.setColorAt(1, QColor(20, 80, 170));
  p.setBrush(ocean);
  p.drawEllipse(disc);

  QPainterPath clip;
  clip.addEllipse(disc);
  p.setClipPath(clip);
  p.setBrush(QColor(70, 160, 70));
  QPainterPath west;  // a continent reaching from the north-west
  west.moveTo(3, 4);
  west.cubicTo(6, 2, 9, 4, 8, 7);
  west.cubicTo(7, 9, 9, 11, 7, 14);
  west.cubicTo(5, 13, 4, 10, 2, 9);
  west.closeSubpath();
  p.drawPath(west);
  QPainterPath east;
  east.moveTo(11, 3);
  east.cubicTo(14, 3, 16, 6, 15, 9);
  east.cubicTo(13, 10, 12, 13, 11, 15);
  east.cubicTo(10, 11, 12, 8, 10, 6);
  east.closeSubpath();
  p.drawPath(east);

  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 110), 0.8));
  p.drawEllipse(QRectF(5.5, 1, 7, 16));
  p.drawLine(QPointF(1, 9), QPointF(17, 9));
  p.setPen(QPen(QColor(10, 40, 100), 1));
  p.drawEllipse(disc);
  p.end();
  return globe.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
