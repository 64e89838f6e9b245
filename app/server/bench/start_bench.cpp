// MacBRQ launched headless until its extension server accepts on its port, against
// nginx launched until it accepts, alternating; prints the medians of several launches
// as one row of the benchmark table (figure, ours, reference, ratio, goal;
// tab-separated) on standard output.
#include "macbrqprocess.h"
#include "nginxprocess.h"

#include <QElapsedTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLaunches = 9;
constexpr int kTimeoutMs = 10000;

// The time until it accepts, in ms; -1 when it did not within the bound.
double LaunchMacBRQ() {
  MacBRQProcess app(QStringLiteral(MACBRQ_EXE));
  QElapsedTimer clock;
  clock.start();
  const bool up = app.start({}, kTimeoutMs) && app.connect(kTimeoutMs, 1);
  const double ms = clock.nsecsElapsed() / 1e6;
  app.sendSignal(SIGTERM);
  app.process().waitForFinished(kTimeoutMs);
  return up ? ms : -1;
}

double LaunchNginx() {
  NginxProcess nginx("");
  QElapsedTimer clock;
  clock.start();
  const bool up = nginx.start() && nginx.awaitAccepting(kTimeoutMs, 1);
  const double ms = clock.nsecsElapsed() / 1e6;
  nginx.stop();
  return up ? ms : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  std::vector<double> ours, ref;
  for (int i = 0; i < kLaunches; ++i) {
    ours.push_back(LaunchMacBRQ());
    ref.push_back(LaunchNginx());
    if (ours.back() < 0 || ref.back() < 0) {
      std::fprintf(stderr, "start_bench: %s did not accept within %d ms\n",
                   ours.back() < 0 ? "MacBRQ" : "nginx", kTimeoutMs);
      return 1;
    }
  }
  const double a = Median(ours), b = Median(ref);
  std::printf(
      "Starting until it accepts, median of %d: MacBRQ offscreen vs nginx\t%.1f ms\t%.1f ms\t%.2f\t"
      "ours < 50 ms\n",
      kLaunches, a, b, a / b);
  return 0;
}
