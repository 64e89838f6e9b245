/*
 * Ties the extension server to the window's life: the constructor sets the port and starts
 * listening, and closing stops the server and quits the event loop. Utility::flgServerRunning
 * follows the socket's state throughout.
 */
#include "placeholder_window.h"

#include "foundations/app.h"
#include "foundations/foreign.h"
#include "foundations/utility.h"
#include "foundations/vantu.h"

#include <QCloseEvent>
#include <QCoreApplication>

PlaceholderWindow::PlaceholderWindow() {
  setWindowTitle(Vantu::AppName() + QStringLiteral(" - ") + Vantu::AppDescription());
  setFixedSize(480, 320);
  App::FormOpened(this, QStringLiteral("BRQ_Window"));
  // Set before Server_Start, whose messages name the port.
  Socket.setPort(SocketHandler::ApplicationPort());
  Server_Start();
}

void PlaceholderWindow::Server_Start() {
  const QStringList where = {Socket.localAddress(), QString::number(Socket.port())};
  if (Socket.IsListening()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Server already listening on %1:%2"), where), 0,
                 QString());
  } else if (!Socket.Listen()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Server failed to  open %1:%2"), where), 0,
                 QString());
  }
  // Taken from the socket rather than from the branch above, so it is right after a fresh start, a
  // failed one and a repeated call.
  Utility::flgServerRunning = Socket.IsListening();
}

void PlaceholderWindow::Server_Stop() {
  if (Socket.IsListening())
    Socket.StopListening();
  Utility::flgServerRunning = false;
}

void PlaceholderWindow::closeEvent(QCloseEvent* event) {
  App::FormClosed(this, QStringLiteral("BRQ_Window"), -2);
  Server_Stop();
  event->accept();
  QCoreApplication::quit();
}
