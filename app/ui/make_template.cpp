// Makes the template project of one chip model from the text sources of the templates
// folder: project.json with the model's menus filled in from models.txt, the two SVG
// pictures as they are, and the pen layer, a lit chip picture and two sounds drawn
// here. Usage: make_template SOURCE_FOLDER MODEL OUTPUT.sb2
#include "platform/zipwriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QtEndian>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kRate = 22050;

// Ends the program when the file cannot be opened, so callers need no check for that; an empty
// file comes back as an empty array.
QByteArray Read(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "make_template: cannot read %s\n", qPrintable(path));
    std::exit(1);
  }
  return f.readAll();
}

// The lines "key: value" of the model's section of models.txt.
QHash<QString, QString> ModelSection(const QByteArray& text, const QString& model) {
  QHash<QString, QString> keys;
  bool inside = false;
  for (const QString& raw : QString::fromUtf8(text).split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#'))
      continue;
    if (line.startsWith(u'[')) {
      // Each heading switches this anew, so the next section's heading ends the model's own; the
      // name must match exactly, letter case included.
      inside = line == u'[' + model + u']';
      continue;
    }
    // Only the first colon divides, so a value may hold colons; a line without a key is passed
    // over, and a repeated key keeps its last value.
    const qsizetype colon = line.indexOf(u':');
    if (inside && colon > 0)
      keys.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
  }
  return keys;
}

// An empty value gives an empty list, not a list of one empty text, so Menu can answer "[ ]".
QStringList Items(const QString& value, const QRegularExpression& separator) {
  return value.split(separator, Qt::SkipEmptyParts);
}

// A menu as the project holds it: every bracket apart from its neighbours.
QString Menu(const QStringList& items) {
  if (items.isEmpty())
    return QStringLiteral("[ ]");
  return QStringLiteral("[ \"") + items.join(QStringLiteral("\", \"")) + QStringLiteral("\" ]");
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QImage PenLayer() {
  QImage layer(480, 360, QImage::Format_ARGB32);
  layer.fill(Qt::transparent);
  return layer;
}

// The chip of 2.svg with its lamp lit.
QImage LitChip() {
  QImage chip(96, 64, QImage::Format_ARGB32);
  chip.fill(Qt::transparent);
  QPainter p(&chip);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(176, 176, 176));
  // Five pairs of legs, at x 14, 30, 46, 62 and 78. The body is painted over them from y 8 to 56,
  // so 8 pixels of each leg stay visible.
  for (int x = 14; x <= 78; x += 16) {
    p.drawRect(x, 0, 6, 10);
    p.drawRect(x, 54, 6, 10);
  }
  p.setBrush(QColor(32, 32, 32));
  p.drawRoundedRect(4, 8, 88, 48, 4, 4);
  p.setBrush(QColor(40, 230, 60));
  p.drawEllipse(QPointF(14, 18), 4, 4);
  return chip;
}

// 16-bit mono samples at 22050 Hz in a WAV file.
QByteArray Wav(const QList<qint16>& samples) {
  auto le32 = [](quint32 v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
  };
  auto le16 = [](quint16 v) {
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
  };
  QByteArray data;
  for (qint16 s : samples)
    data += le16(quint16(s));
  // The 36 counts what follows the size field besides the samples: 4 bytes of "WAVE", 24 of the
  // format chunk and 8 of the data chunk's head. Two bytes a sample make 44100 bytes a second; for
  // the 2646 samples of pop, the data is 5292 bytes and the RIFF size 5328.
  return "RIFF" + le32(quint32(36 + data.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
         le32(kRate) + le32(kRate * 2) + le16(2) + le16(16) + "data" + le32(quint32(data.size())) +
         data;
}

// The peak of 12000 stays within 16 bits as long as decay is not negative. Decay is per second: at
// 30 the 0.12 seconds of pop fade to about 3 percent, at 6 the 0.3 seconds of beep to about 17.
QList<qint16> Tone(double hertz, double seconds, double decay) {
  QList<qint16> samples;
  const int n = int(seconds * kRate);
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    samples.append(qint16(12000 * std::exp(-decay * t) * std::sin(2 * M_PI * hertz * t)));
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_template SOURCE_FOLDER MODEL OUTPUT.sb2\n");
    return 1;
  }
  // Has to be set before the application object, which picks its platform on construction; no
  // display is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString source = QString::fromLocal8Bit(argv[1]) + u'/';
  const QString model = QString::fromLocal8Bit(argv[2]);
  const QHash<QString, QString> pins = ModelSection(Read(source + "models.txt"), model);
  // These keys must be present, though their values may be empty; serrxdPin is not among them
  // because a model may lack it.
  for (const char* key : {"pin", "outputPin", "inputPin", "sensorPin", "adcPin", "reporterPin",
                          "sensorType", "adcChannels", "motor"})
    if (!pins.contains(QLatin1String(key))) {
      std::fprintf(stderr, "make_template: no %s for %s in models.txt\n", key, qPrintable(model));
      return 1;
    }

  const QList<qint16> pop = Tone(660, 0.12, 30), beep = Tone(880, 0.3, 6);
  const QList<QPair<QString, QByteArray>> media = {
      {"0.png", Png(PenLayer())},  {"0.wav", Wav(pop)},         {"1.svg", Read(source + "1.svg")},
      {"1.wav", Wav(beep)},        {"2.svg", Read(source + "2.svg")}, {"3.png", Png(LitChip())},
  };

  const QRegularExpression blanks(QStringLiteral("\\s+")), commas(QStringLiteral("\\s*,\\s*"));
  QHash<QString, QString> fill;
  // Maps "0.png" to the MD5 digest of its bytes in hex plus ".png"; mid(1) relies on names with
  // one character before the dot.
  for (const auto& [name, bytes] : media)
    fill[name] = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()) +
                 name.mid(1);
  fill["0.wav samples"] = QString::number(pop.size());
  fill["1.wav samples"] = QString::number(beep.size());
  fill["MODEL"] = model;
  const QStringList inputs = Items(pins["inputPin"], blanks), outputs = Items(pins["outputPin"], blanks);
  fill["pin"] = Menu(Items(pins["pin"], blanks));
  fill["inputPin"] = Menu(inputs);
  fill["outputPin"] = Menu(outputs);
  fill["sensorPin"] = Menu(Items(pins["sensorPin"], blanks));
  fill["sensorType"] = Menu(Items(pins["sensorType"], blanks));
  fill["adcPin"] = Menu(Items(pins["adcPin"], blanks));
  fill["adcChannels"] = Menu(Items(pins["adcChannels"], blanks));
  // Split at commas, since a motor's name can hold a blank, as "motor A" does.
  const QStringList motors = Items(pins["motor"], commas);
  fill["motor"] = Menu(motors);
  fill["MOTOR"] = motors.value(0, QStringLiteral("motor A"));
  fill["IN"] = inputs.value(0);
  fill["OUT"] = outputs.value(0);
  // The comma belongs to the value, so a model without the pin adds neither entry nor comma.
  fill["SERRXD PIN"] = pins.value("serrxdPin").isEmpty()
                           ? QString()
                           : "\t\t\t\t\t\"serrxdPin\": " + Menu({pins["serrxdPin"]}) + u',';
  QStringList reporters;
  for (const QString& pin : Items(pins["reporterPin"], blanks))
    reporters << QStringLiteral("\t\t\t\t\t[ \"r\", \"%1\", \"%1\" ]").arg(pin);
  fill["PIN REPORTERS"] = reporters.join(QStringLiteral(",\n"));

  QString project = QString::fromUtf8(Read(source + "project.json"));
  static const QRegularExpression placeholder(QStringLiteral("@([^@\\n]+)@"));
  QString missing, out;
  qsizetype at = 0;
  // One pass over the unfilled text: at is the end of the last match, and filled-in values are not
  // searched again. Unknown names are collected, so one run reports them all.
  for (auto m = placeholder.globalMatch(project); m.hasNext();) {
    const auto match = m.next();
    if (!fill.contains(match.captured(1)))
      missing += match.captured(1) + u' ';
    out += project.mid(at, match.capturedStart() - at) + fill.value(match.captured(1));
    at = match.capturedEnd();
  }
  out += project.mid(at);
  out.replace(QRegularExpression(QStringLiteral("\n\\s*\n")), QStringLiteral("\n"));  // a line left empty
  // Checked before the archive is made, so an incomplete project writes no output.
  if (!missing.isEmpty()) {
    std::fprintf(stderr, "make_template: nothing to fill in for %s\n", qPrintable(missing));
    return 1;
  }

  platform::ZipWriter archive(QString::fromLocal8Bit(argv[3]));
  for (const auto& [name, bytes] : media) {
    archive.createFile(name);
    archive.write(bytes);
    archive.closeFile();
  }
  archive.createFile(QStringLiteral("project.json"));
  archive.write(out.toUtf8());
  archive.closeFile();
  if (!archive.close()) {
    std::fprintf(stderr, "make_template: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
