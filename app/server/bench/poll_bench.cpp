// Poll latency and throughput of the running MacBRQ with several clients on the
// loopback: first each client polls at the editor's 30 times a second, then as fast as
// it can. Prints p50, p99 and the largest latency, and the polls answered per second.
#include "macbrqprocess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Result {
  std::vector<double> latenciesUs;
  long failures = 0;
};

// One client: polls for the given time, every period (0: back to back).
void Client(quint16 port, std::chrono::milliseconds duration, std::chrono::microseconds period,
            Result* result) {
  HttpClient client(port);
  if (!client.connected()) {
    ++result->failures;
    return;
  }
  const QByteArray request = HttpClient::Get("/poll");
  const auto end = Clock::now() + duration;
  auto next = Clock::now();
  while (Clock::now() < end) {
    if (period.count() > 0) {
      std::this_thread::sleep_until(next);
      next += period;
    }
    const auto start = Clock::now();
    if (!client.send(request) || client.reply().isEmpty()) {
      ++result->failures;
      return;
    }
    result->latenciesUs.push_back(
        std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
}

void Run(const char* name, quint16 port, int clients, std::chrono::milliseconds duration,
         std::chrono::microseconds period) {
  std::vector<Result> results(clients);
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  for (int i = 0; i < clients; ++i)
    threads.emplace_back(Client, port, duration, period, &results[i]);
  for (std::thread& t : threads)
    t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  long failures = 0;
  for (const Result& r : results) {
    all.insert(all.end(), r.latenciesUs.begin(), r.latenciesUs.end());
    failures += r.failures;
  }
  if (all.empty()) {
    std::printf("%s: no poll answered\n", name);
    return;
  }
  std::sort(all.begin(), all.end());
  auto at = [&](double q) { return all[std::min(all.size() - 1, size_t(q * all.size()))]; };
  std::printf("%s: %d clients, %zu polls, p50 %.0f us, p99 %.0f us, max %.0f us, "
              "%.0f polls/s, %ld failures\n",
              name, clients, all.size(), at(0.50), at(0.99), all.back(), all.size() / seconds,
              failures);
}

}  // namespace

int main() {
  MacBRQProcess app(QStringLiteral(MACBRQ_EXE));
  if (!app.start()) {
    std::fprintf(stderr, "poll_bench: MacBRQ did not start\n");
    return 1;
  }
  const quint16 port = app.port();
  int status = 0;
  if (!app.connect()) {
    std::fprintf(stderr, "poll_bench: the server did not answer\n");
    status = 1;
  } else {
    using namespace std::chrono_literals;
    Run("30 polls/s each", port, 8, 10s, 33333us);
    Run("back to back", port, 8, 5s, 0us);
  }
  app.sendSignal(SIGTERM);
  app.process().waitForFinished(10000);
  return status;
}
