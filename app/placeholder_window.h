#pragma once
// Stands in for the main window until it exists: it remembers its position under
// "BRQ_Window", runs the extension server while it is open, and its close ends the
// application.
#include <QWidget>

#include "server/sockethandler.h"

class PlaceholderWindow : public QWidget {
  Q_OBJECT
public:
  PlaceholderWindow();

  SocketHandler Socket;

  void Server_Start();
  void Server_Stop();

protected:
  void closeEvent(QCloseEvent* event) override;
};
