#pragma once
// The Qt application: an exception that escapes every handler of an event ends in the
// application object's unhandled-exception dialog instead of ending the process.
#include <QApplication>

class Application : public QApplication {
public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};
