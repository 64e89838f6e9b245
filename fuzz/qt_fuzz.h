#pragma once
// What the application's fuzz targets share: one QCoreApplication for the
// process, and message boxes that answer at once without showing anything.
#include <QCoreApplication>

#include "platform/messagedialogs.h"

inline void QtFuzzReady() {
  struct Silent : platform::MessageDialogs {
    platform::MessageButton showModal(const platform::MessageRequest&) override {
      return platform::MessageButton::Action;
    }
  };
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static Silent dialogs;
  platform::setMessageDialogs(&dialogs);
}
