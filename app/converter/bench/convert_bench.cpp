// Times sb2bas convert against unzip -p of the same project.json, in alternating runs:
// on generated 3W projects of 2,000 and 20,000 blocks (eight green-flag scripts of
// nested control blocks, expressions, variables and KOBRIX blocks, put into the 3W
// template) and on the largest template. Prints the rows of the benchmark table
// (figure, ours, reference, ratio, goal; tab-separated) on standard output: one per
// project, the medians and their ratio, and the growth from 2,000 to 20,000 blocks.
#include "platform/unzip.h"
#include "platform/zipwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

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

constexpr int kRuns = 11;
constexpr int kScripts = 8;  // as many green flags as the W series allows

struct Member {
  QString name;
  QByteArray data;
};

QList<Member> ReadArchive(const QString& path) {
  QList<Member> members;
  platform::UnZip zip(path);
  for (zip.goToFirstFile(); zip.lastError() == 0; zip.goToNextFile()) {
    zip.openCurrentFile();
    const QString name = zip.fileName();
    QByteArray data = zip.readCurrentFile(qint64(zip.uncompressedSize()));
    zip.closeCurrentFile();
    members.append({name, data});
  }
  return members;
}

// Builds the blocks of the scripts, counting them: every statement and every reporter
// is one block, a literal none.
class Blocks {
public:
  int count = 0;

  // 24 blocks: an assignment from an expression that reads a pin, an if-else of
  // outputs and motors, a repeat around a note, a pause and an if, and a motor off.
  QByteArray Chunk(int k) {
    const QByteArray a = Var(k), b = Var(k + 1), c = Var(k + 2);
    const QByteArray out = "\"B." + QByteArray::number(k % 8) + '"';
    count += 24;
    return "[\"setVar:to:\", " + a + ", [\"+\", [\"*\", " + Read(b) + ", 3], [\"KOBRIX\\u001fC." +
           QByteArray::number(k % 4) + "\"]]],\n"
           "[\"doIfElse\", [\"<\", " + Read(b) + ", 50],\n"
           "  [[\"KOBRIX\\u001foutputOn\", " + out + "], [\"changeVar:by:\", " + b + ", 1]],\n"
           "  [[\"KOBRIX\\u001foutputOff\", " + out + "], [\"KOBRIX\\u001fmotorOn\", \"motor A\"]]],\n"
           "[\"doRepeat\", 3, [[\"KOBRIX\\u001fplaySound\", 60, 50, \"B.3\"], [\"wait:elapsed:from:\", 0.1],\n"
           "  [\"doIf\", [\"=\", " + Read(c) + ", [\"KOBRIX\\u001fC.1\"]],\n"
           "    [[\"KOBRIX\\u001fsetMotorDirection\", \"motor B\", \"that way\"],\n"
           "     [\"setVar:to:\", " + c + ", [\"-\", " + Read(c) + ", 1]]]]]],\n"
           "[\"KOBRIX\\u001fmotorOff\", \"motor A\"]";
  }

  QByteArray One() {
    ++count;
    return "[\"KOBRIX\\u001foutputToggle\", \"B.7\"]";
  }

  // A hat, a sensor set-up and a forever loop: three blocks around the body.
  QByteArray Script(int n, const QByteArray& body) {
    count += 3;
    return "[" + QByteArray::number(20 + 300 * n) + ", 20, [[\"whenGreenFlag\"],\n"
           "[\"KOBRIX\\u001fsetupSensor\", \"C.0\", \"analogue\"],\n"
           "[\"doForever\", [\n" + body + "]]]]";
  }

private:
  static QByteArray Var(int k) { return "\"v" + QByteArray::number(k % 6) + '"'; }
  static QByteArray Read(const QByteArray& var) { return "[\"readVariable\", " + var + "]"; }
};

// The template's project with the stage's variables and scripts of exactly that many
// blocks.
QByteArray Project(const QByteArray& templateJson, int blocks) {
  constexpr int kPerChunk = 24, kPerScript = 3;
  const int chunks = (blocks / kScripts - kPerScript) / kPerChunk;
  Blocks made;
  QByteArrayList scripts;
  int k = 0;
  for (int n = 0; n < kScripts; ++n) {
    QByteArrayList body;
    for (int i = 0; i < chunks; ++i)
      body << made.Chunk(k++);
    if (n == kScripts - 1)  // the last script makes the count whole
      while (made.count + kPerScript < blocks)
        body << made.One();
    scripts << made.Script(n, body.join(",\n"));
  }
  QByteArray variables = "\"variables\": [";
  for (int v = 0; v < 6; ++v)
    variables += (v ? ", " : "") + QByteArray("{\"name\": \"v") + QByteArray::number(v) +
                 "\", \"value\": 0, \"isPersistent\": false}";
  variables += "],\n";
  const QByteArray stage = "\"objName\": \"Stage\",";
  const qsizetype at = templateJson.indexOf(stage);
  if (at < 0 || made.count != blocks)
    return {};
  QByteArray project = templateJson;
  project.insert(at + stage.size(), "\n" + variables + "\"scripts\": [" + scripts.join(",\n") + "],");
  return project;
}

bool WriteArchive(const QString& path, const QList<Member>& members) {
  platform::ZipWriter zip(path);
  for (const Member& m : members) {
    zip.createFile(m.name);
    zip.write(m.data);
    zip.closeFile();
  }
  return zip.close();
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
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != allowed))
    return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Timing {
  double ours = -1, ref = -1;
};

// sb2bas on the file against unzip -p of its project.json, alternating. A template
// has no green flag, so its conversion ends with that message (status 1) after
// reading the whole project.
Timing Time(const QString& file, int allowed) {
  const std::string path = QFile::encodeName(file).toStdString();
  const std::vector<std::string> ours = {SB2BAS, "convert", "--model", "KOBRIX-3W", path};
  const std::vector<std::string> ref = {"unzip", "-p", path, "project.json"};
  std::vector<double> a, b;
  for (int i = 0; i < kRuns; ++i) {
    a.push_back(Run(ours, allowed));
    b.push_back(Run(ref, 0));
    if (a.back() < 0 || b.back() < 0) {
      std::fprintf(stderr, "convert_bench: %s failed on %s\n", a.back() < 0 ? "sb2bas" : "unzip",
                   path.c_str());
      return {};
    }
  }
  std::fprintf(stderr, "%s: sb2bas %.2f ms, unzip -p %.2f ms (medians of %d)\n", path.c_str(),
               Median(a), Median(b), kRuns);
  return {Median(a), Median(b)};
}

void Row(const QString& figure, const Timing& t) {
  std::printf("%s\t%.1f ms\t%.1f ms\t%.2f\t<= 2.0\n", qPrintable(figure), t.ours, t.ref,
              t.ours / t.ref);
}

// The template whose archive is largest.
QString LargestTemplate() {
  const QFileInfoList files =
      QDir(QStringLiteral(TEMPLATES)).entryInfoList({QStringLiteral("*.sb2")}, QDir::Files, QDir::Size);
  return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

}  // namespace

int main() {
  const QString base = QStringLiteral(TEMPLATES "/kobrix-3w.sb2");
  QList<Member> members = ReadArchive(base);
  auto json = std::find_if(members.begin(), members.end(),
                           [](const Member& m) { return m.name == QLatin1String("project.json"); });
  QTemporaryDir dir;
  const QString largest = LargestTemplate();
  if (json == members.end() || !dir.isValid() || largest.isEmpty()) {
    std::fprintf(stderr, "convert_bench: no 3W template in %s, or no temporary folder\n", TEMPLATES);
    return 1;
  }
  const QByteArray templateJson = json->data;
  Timing timings[2];
  const int sizes[2] = {2000, 20000};
  for (int i = 0; i < 2; ++i) {
    json->data = Project(templateJson, sizes[i]);
    const QString file = dir.filePath(QStringLiteral("blocks%1.sb2").arg(sizes[i]));
    if (json->data.isEmpty() || !WriteArchive(file, members)) {
      std::fprintf(stderr, "convert_bench: cannot make the project of %d blocks\n", sizes[i]);
      return 1;
    }
    std::fprintf(stderr, "%s: project.json of %lld bytes\n", qPrintable(file),
                 static_cast<long long>(json->data.size()));
    timings[i] = Time(file, 0);
  }
  const Timing big = Time(largest, 1);
  if (timings[0].ours < 0 || timings[1].ours < 0 || big.ours < 0)
    return 1;
  Row(QStringLiteral("Converting 2000 blocks: sb2bas convert vs unzip -p project.json"), timings[0]);
  Row(QStringLiteral("Converting 20000 blocks: sb2bas convert vs unzip -p project.json"), timings[1]);
  Row(QStringLiteral("Converting the largest template (%1, %2 KB)")
          .arg(QFileInfo(largest).fileName())
          .arg(QFileInfo(largest).size() / 1024),
      big);
  std::printf("Converting, growth 2000 -> 20000 blocks: sb2bas vs unzip -p\t%.1f x\t%.1f x\t\t<= 10 x, linear\n",
              timings[1].ours / timings[0].ours, timings[1].ref / timings[0].ref);
  return 0;
}
