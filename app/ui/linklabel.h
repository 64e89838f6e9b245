#pragma once
// A self-sizing label that acts as a link: the pointing hand and an underline while the
// pointer is over it (when enabled), and a click opens Url or, when Url is empty,
// raises Action.
#include "ui/autosizelabel.h"

class LinkLabel : public AutoSizeLabel {
  Q_OBJECT
public:
  explicit LinkLabel(QWidget* parent = nullptr);

  QString Url;

signals:
  void Action();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void setUnderline(bool on);
};
