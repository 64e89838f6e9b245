#include "foundations/application.h"

#include "foundations/app.h"
#include "platform/qtmessagedialogs.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  platform::useQtMessageDialogs();
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    // C++ keeps no call stack of a thrown exception; the dialog shows the message alone.
    return App::Event_UnhandledException(QString::fromUtf8(e.what()), {});
  } catch (...) {
    return App::Event_UnhandledException(QStringLiteral("Unknown exception"), {});
  }
}
