// SIGTERM and SIGINT reach the event thread as received() instead of ending the process.
#include "platform/quitsignals.h"

#include <QEventLoop>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>

TEST(QuitSignals, TermAndIntArriveOnTheEventThread) {
  platform::QuitSignals quitSignals;
  for (int number : {SIGTERM, SIGINT}) {
    int got = 0;
    QEventLoop loop;
    auto c = QObject::connect(&quitSignals, &platform::QuitSignals::received, [&](int n) {
      got = n;
      loop.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(10000);
    std::raise(number);
    loop.exec();
    QObject::disconnect(c);
    EXPECT_EQ(got, number);
  }
}
