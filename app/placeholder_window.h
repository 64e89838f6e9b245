#pragma once
// Stands in for the main window until it exists: it remembers its position under
// "BRQ_Window" and its close ends the application.
#include <QWidget>

class PlaceholderWindow : public QWidget {
  Q_OBJECT
public:
  PlaceholderWindow();

protected:
  void closeEvent(QCloseEvent* event) override;
};
