// The benchmark's projects, made the same way in every run.
#include "bench_project.h"

#include "platform/unzip.h"
#include "platform/zipwriter.h"

#include <QByteArrayList>

namespace BenchProject {

namespace {

constexpr int kScripts = 8;  // as many green flags as the W series allows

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

}  // namespace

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

bool WriteArchive(const QString& path, const QList<Member>& members) {
  platform::ZipWriter zip(path);
  for (const Member& m : members) {
    zip.createFile(m.name);
    zip.write(m.data);
    zip.closeFile();
  }
  return zip.close();
}

QByteArray MemberData(const QList<Member>& members, const QString& name) {
  for (const Member& m : members)
    if (m.name == name)
      return m.data;
  return {};
}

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

}  // namespace BenchProject
