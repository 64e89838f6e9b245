// Polls of the running MacBRQ against nginx serving the same reply body on the
// loopback, both in one process: wrk with 8 connections for the same seconds on each,
// in alternating runs. Prints two rows of the benchmark table (figure, ours,
// reference, ratio, goal; tab-separated) on standard output: the polls answered per
// second and the 99th percentile of their latency, medians of the runs; wrk's own
// reports go to standard error.
#include "macbrqprocess.h"
#include "nginxprocess.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr int kSeconds = 5;

struct Load {
  double perSecond = -1;
  double p99Us = -1;
};

// The number after the label that starts a line of wrk's report, in microseconds for a
// time.
double Value(const QString& text, const QString& label) {
  const QRegularExpression re(QStringLiteral("^[ \\t]*") + QRegularExpression::escape(label) +
                                  QStringLiteral("[ \\t]+([0-9.]+)(us|ms|s)?"),
                              QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch())
    return -1;
  const double value = m.captured(1).toDouble();
  const QString unit = m.captured(2);
  return unit == QLatin1String("ms")  ? value * 1e3
         : unit == QLatin1String("s") ? value * 1e6
                                      : value;
}

Load Wrk(const char* name, quint16 port) {
  QProcess wrk;
  wrk.setProcessChannelMode(QProcess::MergedChannels);
  wrk.start(QStringLiteral("wrk"),
            {QStringLiteral("-t2"), QStringLiteral("-c8"), QStringLiteral("-d%1s").arg(kSeconds),
             QStringLiteral("--timeout"), QStringLiteral("2s"), QStringLiteral("--latency"),
             QStringLiteral("http://127.0.0.1:%1/poll").arg(port)});
  if (!wrk.waitForFinished((kSeconds + 15) * 1000)) {
    wrk.kill();
    wrk.waitForFinished(5000);
    std::fprintf(stderr, "poll_bench: wrk on %s did not finish\n", name);
    return {};
  }
  const QString text = QString::fromUtf8(wrk.readAll());
  std::fprintf(stderr, "%s:\n%s", name, qPrintable(text));
  if (wrk.exitCode() != 0 || text.contains(QLatin1String("Non-2xx")))
    return {};
  return {Value(text, QStringLiteral("Requests/sec:")), Value(text, QStringLiteral("99%"))};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The body of one reply to /poll.
QByteArray PollBody(HttpClient& client) {
  if (!client.send(HttpClient::Get("/poll")))
    return {};
  const QByteArray reply = client.reply();
  const qsizetype end = reply.indexOf("\r\n\r\n");
  return end < 0 ? QByteArray() : reply.mid(end + 4);
}

}  // namespace

int main() {
  MacBRQProcess app(QStringLiteral(MACBRQ_EXE));
  std::unique_ptr<HttpClient> client;
  if (!app.start() || !(client = app.connect())) {
    std::fprintf(stderr, "poll_bench: MacBRQ did not start or its server did not answer\n");
    return 1;
  }
  const QByteArray body = PollBody(*client);
  client.reset();
  NginxProcess nginx(body);
  int status = 0;
  if (body.isEmpty() || !nginx.start() || !nginx.awaitAccepting(10000, 20)) {
    std::fprintf(stderr, "poll_bench: no poll reply, or nginx did not start: %s\n",
                 nginx.errors().constData());
    status = 1;
  }
  std::vector<double> oursRate, refRate, oursP99, refP99;
  for (int i = 0; i < kRuns && status == 0; ++i) {
    const Load ours = Wrk("MacBRQ", app.port());
    const Load ref = Wrk("nginx", nginx.port());
    if (ours.perSecond < 0 || ref.perSecond < 0 || ours.p99Us < 0 || ref.p99Us < 0) {
      std::fprintf(stderr, "poll_bench: a run failed\n");
      status = 1;
    }
    oursRate.push_back(ours.perSecond);
    refRate.push_back(ref.perSecond);
    oursP99.push_back(ours.p99Us);
    refP99.push_back(ref.p99Us);
  }
  if (status == 0) {
    const double a = Median(oursRate), b = Median(refRate), c = Median(oursP99), d = Median(refP99);
    std::printf(
        "Polling /poll (%zu bytes), wrk -c8, %d x %d s: MacBRQ vs nginx\t%.0f /s\t%.0f "
        "/s\t%.2f\t>= 1.0\n",
        size_t(body.size()), kRuns, kSeconds, a, b, a / b);
    std::printf("Polling, p99 latency: MacBRQ vs nginx\t%.0f us\t%.0f us\t%.2f\t<= 1.0\n", c, d,
                c / d);
  }
  nginx.stop();
  app.sendSignal(SIGTERM);
  app.process().waitForFinished(10000);
  return status;
}
