// sb2bas: runs the converter on files from the command line, for tests and
// for people looking at real projects.
//   sb2bas extract FILE.sb2        the member "project.json" on standard output
//   sb2bas split [--tokens] FILE   the splitter's tokens joined, or one a line
//                                  as JSON string literals
//   sb2bas convert --model MODEL FILE
//                                  the program for the model (FILE a .sb2 or a
//                                  project.json text), as Save writes it
// A message the converter would show in a box goes to standard error, and the
// status is then 1.
#include "converter/converter.h"
#include "converter/json_splitter.h"
#include "converter/zip_reader.h"
#include "foundations/text.h"
#include "platform/messagedialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

class StderrDialogs : public platform::MessageDialogs {
public:
  platform::MessageButton showModal(const platform::MessageRequest& request) override {
    QByteArray text = request.message.toUtf8();
    if (!request.explanation.isEmpty()) text += "\n\n" + request.explanation.toUtf8();
    std::fprintf(stderr, "%s\n", text.constData());
    return platform::MessageButton::Action;
  }
};

void writeOut(const QByteArray& bytes) { std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout); }

// A token as a JSON string literal: quotes, backslashes and control
// characters escaped, every other byte as it is.
QByteArray literal(const QByteArray& token) {
  QByteArray out = "\"";
  for (char ch : token) {
    const auto u = static_cast<unsigned char>(ch);
    switch (u) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 32 || u == 127) out += "\\u00" + QByteArray::number(u, 16).rightJustified(2, '0');
        else out += ch;
    }
  }
  return out + '"';
}

int usage() {
  std::fprintf(stderr, "usage: sb2bas extract FILE.sb2\n       sb2bas split [--tokens] FILE\n"
                       "       sb2bas convert --model MODEL FILE\n");
  return 2;
}

int extract(const QString& path) {
  QByteArray text;
  if (!Zip::MBS_ExtractProjectDotJsonTextFromZipFile(text, path)) return 1;
  writeOut(text);
  return 0;
}

bool readFile(const QString& path, QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "Cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
  }
  bytes = file.readAll();
  return true;
}

int split(const QString& path, bool oneALine) {
  QByteArray bytes;
  if (!readFile(path, bytes)) return 1;
  JSON_Parser::SetText(bytes);
  for (QByteArray t = JSON_Parser::GetToken(); !t.isEmpty(); t = JSON_Parser::GetToken())
    writeOut(oneALine ? literal(t) + '\n' : t);
  return 0;
}

int convert(const QString& model, const QString& path) {
  QByteArray project;
  const bool archive = Text::endsWith(path, QStringLiteral(".sb2"));
  if (archive ? !Zip::MBS_ExtractProjectDotJsonTextFromZipFile(project, path) : !readFile(path, project))
    return 1;
  QStringList lines;
  if (!Converter::ConvertLines(lines, Converter::WithPointSeparators(project), model, path)) return 1;
  writeOut(Converter::SavedText(lines));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  StderrDialogs dialogs;
  platform::setMessageDialogs(&dialogs);

  QStringList args = app.arguments().mid(1);
  int status = 0;
  if (args.size() == 2 && args[0] == QLatin1String("extract")) {
    status = extract(args[1]);
  } else if (!args.isEmpty() && args[0] == QLatin1String("split")) {
    args.removeFirst();
    const bool oneALine = args.removeAll(QStringLiteral("--tokens")) > 0;
    status = args.size() == 1 ? split(args[0], oneALine) : usage();
  } else if (args.size() == 4 && args[0] == QLatin1String("convert") && args[1] == QLatin1String("--model")) {
    status = convert(args[2], args[3]);
  } else {
    status = usage();
  }
  platform::setMessageDialogs(nullptr);
  std::fflush(stdout);
  return status;
}
