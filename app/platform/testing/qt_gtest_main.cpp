// GoogleTest entry for tests that need a Qt application object (widgets, event loop).
#include "platform/qtmessagedialogs.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
  QApplication application(argc, argv);
  platform::useQtMessageDialogs();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
