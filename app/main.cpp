// Start-up: the application object's open event, the main window, the event loop, and
// the close event that saves the settings.
#include "foundations/app.h"
#include "foundations/application.h"
#include "foundations/inifile.h"
#include "platform/quitsignals.h"
#include "ui/brq_window.h"

#include <cstdio>

int main(int argc, char** argv) {
  Application application(argc, argv);
  App::Event_Open(application.arguments().mid(1));

  BRQ_Window& window = BRQ_Window::instance();
  // A termination request closes the window as its close box does, so settings are saved.
  platform::QuitSignals quitSignals;
  QObject::connect(&quitSignals, &platform::QuitSignals::received, &window, &QWidget::close);

  const int status = application.exec();
  try {
    App::Event_Close();
  } catch (const IniFile::WriteError& e) {
    std::fprintf(stderr, "MacBRQ: %s\n", e.what());
    return 1;
  }
  return status;
}
