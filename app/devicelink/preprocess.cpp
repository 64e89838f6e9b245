// One communicator source serves every model: the lines whose conditions hold for the
// chosen model are kept, with the chip line for that model at the top.
#include "devicelink/download.h"
#include "foundations/file.h"
#include "foundations/foreign.h"
#include "foundations/text.h"
#include "platform/tempfolder.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

namespace Download {
namespace {

// The control character 0x1A counts as blank too, so one at the end of a source is trimmed like a
// space, and a line that holds nothing else is skipped as empty.
bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\x1a' || c == u'\r' || c == u'\n';
}

QString RTrim(const QString& s) {
  qsizetype end = s.size();
  while (end > 0 && IsBlank(s[end - 1]))
    --end;
  return s.left(end);
}

QString LTrim(const QString& s) {
  qsizetype start = 0;
  while (start < s.size() && IsBlank(s[start]))
    ++start;
  return s.mid(start);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

// The names a conditional may test: the series, and the model code itself.
bool IsDefined(const QString& name, const QString& code) {
  // A series name holds for a code by its last letter: for code "4W" both isW and 4W are defined,
  // while isT and 5T are not.
  if (Text::same(name, QStringLiteral("isW")))
    return Text::endsWith(code, QStringLiteral("W"));
  if (Text::same(name, QStringLiteral("isT")))
    return Text::endsWith(code, QStringLiteral("T"));
  return !name.isEmpty() && Text::same(name, code);
}

QStringList SourceLines(const QByteArray& bytes) {
  // Latin-1 keeps every byte as it is, whatever the source's encoding.
  QString text = QString::fromLatin1(bytes);
  text = Text::unixLineEnds(text);
  // Dropping one final line end keeps split() from adding an empty last line, and an empty source
  // gives no lines instead of a single empty one.
  if (text.endsWith(u'\n'))
    text.chop(1);
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// The condition stack keeps its base entry: a stray closing directive changes nothing.
class Conditions {
public:
  bool top() const { return stack_.last(); }
  void push(bool b) { stack_.append(b); }
  // Returns false and leaves popped untouched when only the base entry is left, which keeps top()
  // valid at any time.
  bool pop(bool& popped) {
    if (stack_.size() < 2)
      return false;
    popped = stack_.takeLast();
    return true;
  }

private:
  QList<bool> stack_{true};
};

void Directive(const QString& trimmed, const QString& code, Conditions& cond, QString& out) {
  const qsizetype blank = trimmed.indexOf(u' ');
  const QString word = blank < 0 ? trimmed : trimmed.left(blank);
  QString arg = blank < 0 ? QString() : LTrim(trimmed.mid(blank + 1));
  // One leading underscore is dropped, so "_4W" tests the same name as "4W".
  if (arg.startsWith(u'_'))
    arg.remove(0, 1);
  auto is = [&word](const char* w) { return Text::same(word, QLatin1String(w)); };

  bool popped = false;
  if (is("#IfDef") || is("#IfNDef")) {
    if (Text::endsWith(arg, QStringLiteral(" Then")))
      arg = RTrim(arg.chopped(5));
    const bool defined = IsDefined(arg, code);
    // A block inside a dropped block stays dropped whichever way its own test goes. The entry is
    // pushed even then, so that the matching #EndIf removes this one and not the outer block's.
    cond.push(cond.top() && (is("#IfDef") ? defined : !defined));
  } else if (is("#Else")) {
    // The other branch is kept only if the first was dropped and the enclosing block is kept. For
    // code 4W, "#IfDef 5T" at the outer level pushes false; #Else pops it and pushes the enclosing
    // true. Inside a dropped block the enclosing entry is false, so both branches stay out.
    if (cond.pop(popped))
      cond.push(popped ? false : cond.top());
  } else if (is("#EndIf")) {
    cond.pop(popped);
  } else if (is("#End")) {
    cond.pop(popped);
    Foreign::Say(Foreign::Foreign(QStringLiteral("Found #End - Probably should be #EndIf")), 0,
                 QString());
  } else if (is("#Define") || is("#Undefine") || is("#Error") || is("#Terminal")) {
    // understood here alone
  } else if (cond.top()) {
    out += word + u'\n';
  }
}

}  // namespace

QString TemporarySourcePath() {
  const QString folder = platform::privateTemporaryFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/brq_tmp.bas");
}

std::optional<QFileInfo> PreProcess(const QFileInfo& source, const QString& model) {
  const QString path = TemporarySourcePath();
  if (path.isEmpty()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Cannot create the temporary folder")), 0,
                 QString());
    return std::nullopt;
  }
  if (!File::File_Delete(path, true))
    return std::nullopt;

  // "KOBRIX-4W" becomes "4W", the form that conditions test and the chip line carries. A model
  // without the prefix is used as it stands.
  const QString code = Text::startsWith(model, QStringLiteral("KOBRIX-")) ? model.mid(7) : model;
  QFile in(source.absoluteFilePath());
  if (!in.open(QIODevice::ReadOnly)) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Cannot read file %1"),
                                  {source.absoluteFilePath()}),
                 0, QString());
    return std::nullopt;
  }
  const QStringList lines = SourceLines(in.readAll());
  in.close();

  QString out = QStringLiteral("\n#Kobrix ") + code + QStringLiteral("\n\n");
  Conditions cond;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = RTrim(lines[i]);
    // A line ending in a blank and an underscore takes in the next one, repeatedly if that ends
    // the same way: "a _" and "  b" become "a b". Joining comes before the directive test, so
    // directives can be continued too. On the last line there is nothing to join and the mark
    // stays.
    while (line.endsWith(QStringLiteral(" _")) && i + 1 < lines.size()) {
      line = RTrim(line.chopped(1)) + u' ' + Trim(lines[++i]);
    }
    const QString trimmed = Trim(line);
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'\''))
      continue;
    if (trimmed.startsWith(u'#')) {
      Directive(trimmed, code, cond, out);
      continue;
    }
    if (!cond.top())
      continue;
    line = RTrim(line);
    // A label gets an empty line before it. Other lines keep their indentation, since only the
    // right end was trimmed.
    if (line.endsWith(u':'))
      out += u'\n';
    out += line + u'\n';
  }
  out += u'\n';
  out = Text::unixLineEnds(out + u'\n') + u'\n';

  // QSaveFile puts the file in place only at commit(), so a failed or short write leaves no
  // partial program at the path. Latin-1 gives one byte per character, which is why the count
  // written can be compared with out.size().
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(out.toLatin1()) != out.size() ||
      !file.commit()) {
    Foreign::Say(Foreign::Foreign(QStringLiteral("Cannot write file %1"), {path}), 0, QString());
    return std::nullopt;
  }
  return QFileInfo(path);
}

}  // namespace Download
