#include "placeholder_window.h"

#include "foundations/app.h"
#include "foundations/vantu.h"

#include <QCloseEvent>
#include <QCoreApplication>

PlaceholderWindow::PlaceholderWindow() {
  setWindowTitle(Vantu::AppName() + QStringLiteral(" - ") + Vantu::AppDescription());
  setFixedSize(480, 320);
  App::FormOpened(this, QStringLiteral("BRQ_Window"));
}

void PlaceholderWindow::closeEvent(QCloseEvent* event) {
  App::FormClosed(this, QStringLiteral("BRQ_Window"), -2);
  event->accept();
  QCoreApplication::quit();
}
