// Times converting where the user meets it, inside the application's process: in one
// process, in alternating runs, Converter::Convert of a project.json text (its
// separators made points first, as the window does) against QJsonDocument::fromJson of
// the same bytes, the least a Qt program does with the text, and against RapidJSON's DOM
// parse of them, the floor. The texts are those of generated 3W projects of 2,000 and
// 20,000 blocks (eight green-flag scripts put into the 3W template) and of the largest
// template. Then, for information, sb2bas convert on the archives against unzip -p of
// their project.json, beside the start of a process that loads QtCore and libzip and
// exits. Prints the rows of the benchmark table (figure, ours, reference, ratio, goal;
// tab-separated) on standard output, the details on standard error.
#include "bench_project.h"
#include "converter/converter.h"
#include "platform/messagedialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kProcessRuns = 11;
constexpr int kInProcessRuns = 41;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

struct Times {
  std::vector<double> ms;
  double median() const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
  }
  double fastest() const { return ms.empty() ? -1 : *std::min_element(ms.begin(), ms.end()); }
};

// A conversion's message box (a template has no green flag) shows nothing here.
class NoDialogs : public platform::MessageDialogs {
public:
  platform::MessageButton showModal(const platform::MessageRequest&) override {
    return platform::MessageButton::Action;
  }
};

// The three in one process on one text, alternating, after one run of each that is not
// counted (it pays for the first touches of memory).
struct InProcess {
  Times convert, qt, rapid;
  bool converted = false;
  qsizetype lines = 0;
};

InProcess TimeInProcess(const QByteArray& json, const QString& model, const QString& header) {
  InProcess t;
  for (int i = 0; i <= kInProcessRuns; ++i) {
    auto start = Clock::now();
    QString program;
    t.converted = Converter::Convert(program, Converter::WithPointSeparators(json), model, header);
    const double convert = Ms(start);
    t.lines = program.count(u'\n');

    start = Clock::now();
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const double qt = Ms(start);

    start = Clock::now();
    rapidjson::Document dom;
    dom.Parse(json.constData(), size_t(json.size()));
    const double rapid = Ms(start);

    if (document.isNull() || dom.HasParseError()) {
      std::fprintf(stderr, "convert_bench: a parser refused the text of %s\n", qPrintable(header));
      return {};
    }
    if (i == 0)
      continue;
    t.convert.ms.push_back(convert);
    t.qt.ms.push_back(qt);
    t.rapid.ms.push_back(rapid);
  }
  std::fprintf(stderr,
               "%s (%s): Convert %.3f ms (fastest %.3f), fromJson %.3f ms (fastest %.3f), RapidJSON "
               "%.3f ms (fastest %.3f), medians of %d; %s, %lld lines\n",
               qPrintable(header), qPrintable(model), t.convert.median(), t.convert.fastest(),
               t.qt.median(), t.qt.fastest(), t.rapid.median(), t.rapid.fastest(), kInProcessRuns,
               t.converted ? "converted" : "refused", static_cast<long long>(t.lines));
  return t;
}

// The median and, in parentheses, the fastest run.
QByteArray Cell(const Times& t) {
  return QByteArray::number(t.median(), 'f', 2) + " ms (" + QByteArray::number(t.fastest(), 'f', 2) +
         ")";
}

void InProcessRow(const QString& what, const InProcess& t, const char* goal) {
  std::printf("%s in process: Convert vs fromJson\t%s\t%s\t%.2f\t%s\n",
              qPrintable(what), Cell(t.convert).constData(), Cell(t.qt).constData(),
              t.convert.median() / t.qt.median(), goal);
}

void FloorRow(const QString& what, const InProcess& t) {
  std::printf("%s in process: Convert vs RapidJSON (floor)\t%s\t%s\t%.1f\tfor information\n",
              qPrintable(what), Cell(t.convert).constData(), Cell(t.rapid).constData(),
              t.convert.median() / t.rapid.median());
}

// Runs the program with its output discarded; the time in ms, or -1 when it could not
// run or failed (a status the caller allows aside).
double Run(const std::vector<std::string>& args, int allowed) {
  std::vector<char*> argv;
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != allowed))
    return -1;
  return Ms(start);
}

struct Process {
  double ours = -1, ref = -1, floor = -1;
};

// sb2bas on the file against unzip -p of its project.json and the bare start, in
// alternating runs. A template has no green flag, so its conversion ends with that
// message (status 1) after reading the whole project.
Process TimeProcesses(const QString& file, const QString& model, int allowed) {
  const std::string path = QFile::encodeName(file).toStdString();
  const std::vector<std::string> ours = {SB2BAS, "convert", "--model", model.toStdString(), path};
  const std::vector<std::string> ref = {"unzip", "-p", path, "project.json"};
  const std::vector<std::string> floor = {START_FLOOR};
  Times a, b, c;
  for (int i = 0; i < kProcessRuns; ++i) {
    a.ms.push_back(Run(ours, allowed));
    b.ms.push_back(Run(ref, 0));
    c.ms.push_back(Run(floor, 0));
    if (a.ms.back() < 0 || b.ms.back() < 0 || c.ms.back() < 0) {
      std::fprintf(stderr, "convert_bench: sb2bas, unzip or the start floor failed on %s\n",
                   path.c_str());
      return {};
    }
  }
  std::fprintf(stderr, "%s: sb2bas %.2f ms, unzip -p %.2f ms, start floor %.2f ms (medians of %d)\n",
               path.c_str(), a.median(), b.median(), c.median(), kProcessRuns);
  return {a.median(), b.median(), c.median()};
}

void ProcessRow(const QString& what, const Process& t) {
  std::printf("%s: sb2bas convert vs unzip -p project.json\t%.1f ms\t%.1f ms\t%.2f\t"
              "for information; start %.1f ms\n",
              qPrintable(what), t.ours, t.ref, t.ours / t.ref, t.floor);
}

// The template whose archive is largest.
QString LargestTemplate() {
  const QFileInfoList files =
      QDir(QStringLiteral(TEMPLATES)).entryInfoList({QStringLiteral("*.sb2")}, QDir::Files, QDir::Size);
  return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

// "kobrix-6t.sb2" is the 6T's template.
QString ModelOf(const QString& templatePath) {
  return QStringLiteral("KOBRIX-") + QFileInfo(templatePath).baseName().section(u'-', 1).toUpper();
}

}  // namespace

int main() {
  NoDialogs dialogs;
  platform::setMessageDialogs(&dialogs);
  QList<BenchProject::Member> members =
      BenchProject::ReadArchive(QStringLiteral(TEMPLATES "/kobrix-3w.sb2"));
  const auto json = std::find_if(members.begin(), members.end(), [](const BenchProject::Member& m) {
    return m.name == QLatin1String("project.json");
  });
  QTemporaryDir dir;
  const QString largest = LargestTemplate();
  if (json == members.end() || !dir.isValid() || largest.isEmpty()) {
    std::fprintf(stderr, "convert_bench: no 3W template in %s, or no temporary folder\n", TEMPLATES);
    return 1;
  }
  const QByteArray templateJson = json->data;
  const QString w3 = QStringLiteral("KOBRIX-3W");
  const int sizes[2] = {2000, 20000};
  QString files[2];
  InProcess inProcess[2];
  for (int i = 0; i < 2; ++i) {
    json->data = BenchProject::Project(templateJson, sizes[i]);
    files[i] = dir.filePath(QStringLiteral("blocks%1.sb2").arg(sizes[i]));
    if (json->data.isEmpty() || !BenchProject::WriteArchive(files[i], members)) {
      std::fprintf(stderr, "convert_bench: cannot make the project of %d blocks\n", sizes[i]);
      return 1;
    }
    std::fprintf(stderr, "%s: project.json of %lld bytes\n", qPrintable(files[i]),
                 static_cast<long long>(json->data.size()));
    inProcess[i] = TimeInProcess(json->data, w3, files[i]);
    if (!inProcess[i].converted) {
      std::fprintf(stderr, "convert_bench: the project of %d blocks did not convert\n", sizes[i]);
      return 1;
    }
  }
  const QString largestModel = ModelOf(largest);
  const QByteArray largestJson =
      BenchProject::MemberData(BenchProject::ReadArchive(largest), QStringLiteral("project.json"));
  const InProcess big = TimeInProcess(largestJson, largestModel, largest);
  if (big.convert.ms.empty())
    return 1;
  platform::setMessageDialogs(nullptr);

  const Process processes[2] = {TimeProcesses(files[0], w3, 0), TimeProcesses(files[1], w3, 0)};
  const Process bigProcess = TimeProcesses(largest, largestModel, 1);
  if (processes[0].ours < 0 || processes[1].ours < 0 || bigProcess.ours < 0)
    return 1;

  const QString blocks2000 = QStringLiteral("Converting 2000 blocks");
  const QString blocks20000 = QStringLiteral("Converting 20000 blocks");
  const QString templateName = QStringLiteral("Converting the largest template, %1 (%2 KB text)")
                                   .arg(QFileInfo(largest).fileName())
                                   .arg(largestJson.size() / 1024);
  InProcessRow(blocks2000, inProcess[0], "<= 1.0");
  InProcessRow(blocks20000, inProcess[1], "<= 1.0");
  InProcessRow(templateName, big, "for information");
  std::printf("Converting, growth 2000 -> 20000 blocks in process: Convert vs fromJson\t%.1f x\t%.1f x"
              "\t\t<= 10.5 x\n",
              inProcess[1].convert.median() / inProcess[0].convert.median(),
              inProcess[1].qt.median() / inProcess[0].qt.median());
  FloorRow(blocks2000, inProcess[0]);
  FloorRow(blocks20000, inProcess[1]);
  FloorRow(templateName, big);
  ProcessRow(blocks2000, processes[0]);
  ProcessRow(blocks20000, processes[1]);
  ProcessRow(QStringLiteral("Converting the largest template, %1").arg(QFileInfo(largest).fileName()),
             bigProcess);
  std::printf("Converting, growth 2000 -> 20000 blocks: sb2bas vs unzip -p\t%.1f x\t%.1f x\t\t"
              "for information\n",
              processes[1].ours / processes[0].ours, processes[1].ref / processes[0].ref);
  return 0;
}
