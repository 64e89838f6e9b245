// The converter's cost against the size of hostile projects: ten times the
// input costs at most about fifteen times the time, and the memory stays under
// ten times the project's size above what any conversion takes. Each
// conversion is sb2bas in a process of its own, measured by its own processor
// time and resident peak, so that other work on the machine weighs little.
#include "test_files.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's shadow memory and quarantine are no part of the converter's.
constexpr bool kMemoryMeasured = false;
// Nor is its check of returned stack frames, which costs it more the deeper
// the recursion: the converter runs without it here.
constexpr const char* kSanitizerOptions = ":detect_stack_use_after_return=0";
#else
constexpr bool kMemoryMeasured = true;
constexpr const char* kSanitizerOptions = nullptr;
#endif

// This process's environment, with the sanitizer options above added.
std::vector<QByteArray> Environment() {
  std::vector<QByteArray> env;
  bool options = false;
  for (char** e = environ; *e; ++e) {
    env.emplace_back(*e);
    if (kSanitizerOptions && env.back().startsWith("ASAN_OPTIONS=")) {
      env.back() += kSanitizerOptions;
      options = true;
    }
  }
  if (kSanitizerOptions && !options)
    env.push_back(QByteArray("ASAN_OPTIONS=") + (kSanitizerOptions + 1));
  return env;
}

constexpr double kMostTimeGrowth = 15;
constexpr qint64 kMostMemoryPerByte = 10;

struct Cost {
  int status = -1;
  double seconds = 0;   // processor time, user and system
  qint64 peak = 0;      // resident bytes at most
  QByteArray err;
};

// sb2bas convert for KOBRIX-3W on the file. Outside the sanitizers the
// process may not grow past 2 GiB, so that a converter that blows up fails
// here instead of taking the machine's memory.
Cost Convert(const QString& file, const QString& errFile) {
  const QByteArray path = file.toLocal8Bit(), errPath = errFile.toLocal8Bit();
  const std::vector<QByteArray> env = Environment();
  std::vector<char*> envp;
  for (const QByteArray& e : env)
    envp.push_back(const_cast<char*>(e.constData()));
  envp.push_back(nullptr);
  const char* const argv[] = {SB2BAS_PATH, "convert", "--model", "KOBRIX-3W", path.constData(), nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    const int err = open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(null, 1);
    dup2(err, 2);
    if (kMemoryMeasured) {
      const rlimit space{rlim_t(2) << 30, rlim_t(2) << 30};
      setrlimit(RLIMIT_AS, &space);
    }
    const rlimit cpu{120, 120};
    setrlimit(RLIMIT_CPU, &cpu);
    execve(SB2BAS_PATH, const_cast<char* const*>(argv), envp.data());
    _exit(127);
  }
  Cost cost;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
    return cost;
  cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  cost.seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  cost.peak = qint64(usage.ru_maxrss) * 1024;
  QFile errors(errFile);
  if (errors.open(QIODevice::ReadOnly))
    cost.err = errors.readAll();
  return cost;
}

QByteArray Stage(const QByteArray& scripts, const QByteArray& more = {}) {
  return "{\"objName\": \"Stage\", \"scripts\": [" + scripts + "]" + more + "}\n";
}

const QByteArray kGreenFlag = "[0, 0, [[\"whenGreenFlag\"]]]";

// One green-flag script of n broadcasts and n scripts that receive them.
QByteArray Broadcasts(int n) {
  const QByteArray broadcast = ",\n[\"broadcast:\", \"m\"]";
  const QByteArray receiver = ",\n[0, 0, [[\"whenIReceive\", \"m\"], [\"wait:elapsed:from:\", 1]]]";
  return Stage("[0, 0, [[\"whenGreenFlag\"]" + broadcast.repeated(n) + "]]" + receiver.repeated(n));
}

// About `size` bytes of values nested `depth` levels deep, objects and lists
// in turn, beside the scripts.
QByteArray Nested(qsizetype size, int depth) {
  const QByteArray one = QByteArray("{\"a\": [").repeated(depth / 2) + "1" + QByteArray("]}").repeated(depth / 2);
  const qsizetype copies = std::max<qsizetype>(1, size / (one.size() + 2));
  return Stage(kGreenFlag, ", \"deep\": [" + (one + ",\n").repeated(copies - 1) + one + "]");
}

// About `size` bytes of small tokens: numbers, strings all different, and
// empty objects and lists.
QByteArray Flood(qsizetype size) {
  QByteArray tokens;
  tokens.reserve(size + 64);
  for (int i = 0; tokens.size() < size; ++i)
    tokens += "1,\"s" + QByteArray::number(i) + "\",{},[],";
  return Stage(kGreenFlag, ", \"flood\": [" + tokens + "0]");
}

class Growth : public ::testing::Test {
protected:
  QTemporaryDir dir;

  // The least cost of a few runs: other work can only add to a run's time.
  Cost Least(const QString& file, int runs) {
    Cost least;
    for (int i = 0; i < runs; ++i) {
      const Cost cost = Convert(file, dir.filePath("err"));
      if (i == 0 || cost.seconds < least.seconds)
        least = cost;
    }
    return least;
  }

  // The small and the ten times larger project both end as expected (the
  // status and the start of the message), the larger in at most about fifteen
  // times the time and ten times its size in memory above a tiny project's.
  void Check(const QByteArray& small, const QByteArray& large, int status, const QByteArray& err) {
    const qint64 base = Least(writeFile(dir, "tiny.json", Stage(kGreenFlag)), 1).peak;
    const Cost a = Least(writeFile(dir, "small.json", small), 3);
    ASSERT_EQ(a.status, status) << a.err.constData();
    EXPECT_TRUE(a.err.startsWith(err)) << a.err.constData();
    const QString largeFile = writeFile(dir, "large.json", large);
    Cost b;
    for (int round = 0; round < 3; ++round) {  // a busy moment is measured again
      const Cost run = Least(largeFile, 1);
      if (round == 0 || run.seconds < b.seconds)
        b = run;
      if (b.status != status || b.seconds <= kMostTimeGrowth * a.seconds)
        break;
    }
    ASSERT_EQ(b.status, status) << b.err.constData();
    EXPECT_TRUE(b.err.startsWith(err)) << b.err.constData();
    EXPECT_LE(b.seconds, kMostTimeGrowth * a.seconds)
        << small.size() << " bytes: " << a.seconds << " s; " << large.size() << " bytes: " << b.seconds << " s";
    if (kMemoryMeasured) {
      EXPECT_LE(b.peak, base + kMostMemoryPerByte * large.size())
          << "a tiny project " << base << " bytes; " << large.size() << " bytes of project: " << b.peak;
    }
  }
};

TEST_F(Growth, BroadcastsTimesReceiversAreRefusedAtTheTaskLimit) {
  Check(Broadcasts(800), Broadcasts(8000), 1, "Only eight Scratch event blocks allowed for KOBRIX-3W");
}

TEST_F(Growth, DepthTimesSize) {
  Check(Nested(400 * 1024, 90), Nested(4 * 1024 * 1024, 900), 0, "");
}

TEST_F(Growth, TokenFlood) {
  Check(Flood(400 * 1024), Flood(4 * 1024 * 1024), 0, "");
}

}  // namespace
