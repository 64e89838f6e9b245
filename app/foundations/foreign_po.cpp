// Reading a language's .po file into the two dictionaries of the translation layer.
#include "foundations/foreign.h"

#include "foundations/file.h"
#include "foundations/utility.h"
#include "foundations/vantu.h"

#include <QFile>
#include <QRegularExpression>

namespace Foreign {
namespace {

// A language name becomes a file name only when it cannot leave the languages folder.
bool safeFileName(const QString& language) {
  return !language.contains(u'/') && !language.contains(u'\\') &&
         !language.contains(QStringLiteral(".."));
}

// Cuts a keyword from the front of a line; the rest, trimmed, is what follows it.
bool cutKeyword(QString& line, QLatin1String keyword) {
  // On a match the line itself is shortened, so the caller goes on with the quoted part; otherwise
  // it stays untouched.
  if (!Text::startsWith(line, keyword))
    return false;
  line = line.mid(keyword.size()).trimmed();
  return true;
}

}  // namespace

QString DecodePoFileString(const QString& segment) {
  if (!segment.contains(u'\\'))
    return segment;
  // Doubled backslashes are parked first. In "C:\\new" the second backslash and the "n" would
  // otherwise be read as a line break; with the marker the result is "C:\new". Line breaks and
  // tabs become the markers that the lookup keys use.
  QString s = Text::replaceAll(segment, QStringLiteral("\\\\"), QStringLiteral("<SLASH>"));
  s = Text::replaceAll(s, QStringLiteral("\\n"), QStringLiteral("<CR><LF>"));
  s = Text::replaceAll(s, QStringLiteral("\\t"), QStringLiteral("<TAB>"));
  s = Text::replaceAll(s, QStringLiteral("\\\""), QStringLiteral("\""));
  return Text::replaceAll(s, QStringLiteral("<SLASH>"), QStringLiteral("\\"));
}

void AddEntry(Text::Dictionary& dictionary, const QString& context, const QString& key,
              const QString& value) {
  // Drops the file header, whose msgid is empty, and entries not yet translated, whose texts are
  // then shown in English.
  if (key.isEmpty() || value.isEmpty())
    return;
  // The context goes in front in braces, as in "{Menu}Open", the form that the lookup tries first.
  dictionary.addFirst(context.isEmpty() ? key : QStringLiteral("{") + context + QStringLiteral("}") + key, value);
}

void LoadDictionaryFromPoFile(Text::Dictionary& englishToForeign,
                              Text::Dictionary& foreignToEnglish, const QString& language) {
  // Both are emptied before anything can fail, so each early return below leaves no entries of the
  // previous language behind.
  englishToForeign = Text::Dictionary();
  foreignToEnglish = Text::Dictionary();
  if (!safeFileName(language))
    return;
  // The chooser lists "X.PO" as "X" too, so the name's case may differ from the file's.
  const auto folder = Vantu::LanguagesFolder(QString(), false);
  if (!folder)
    return;
  const QFileInfo item = File::File_Child(*folder, language + QStringLiteral(".po"));
  if (!item.exists())
    return;
  QFile file(item.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly)) {
    Say(Foreign(QStringLiteral("Could not open language file"), {item.absoluteFilePath()}), 64,
        QString());
    return;
  }
  QString content = QString::fromUtf8(file.readAll());
  file.close();
  // A byte order mark left in front would hide the keyword on the first line.
  if (content.startsWith(QChar(0xFEFF)))
    content.remove(0, 1);

  QString context, msgid, msgstr;
  QString* current = nullptr;
  // Ends an entry and files it in both directions. The way back has no context, so a translated
  // word leads to the plain English text. With nothing collected it adds nothing, so repeated
  // blank lines do no harm.
  auto store = [&] {
    AddEntry(englishToForeign, context, msgid, msgstr);
    AddEntry(foreignToEnglish, QString(), msgstr, msgid);
    context.clear();
    msgid.clear();
    msgstr.clear();
    current = nullptr;
  };
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
  for (QString line : content.split(lineEnd)) {
    line = line.trimmed();
    // Only a blank line or the end of the file completes an entry; two entries without a blank
    // line between them would overwrite each other's parts.
    if (line.isEmpty()) {
      store();
      continue;
    }
    if (line.startsWith(u'#')) {
      current = nullptr;
      continue;
    }
    // The three keyword tests do not skip the rest of the loop: after the cut, the quoted text on
    // the same line is handled below just like a continuation line.
    if (cutKeyword(line, QLatin1String("msgctxt"))) {
      current = &context;
      context.clear();
    }
    if (cutKeyword(line, QLatin1String("msgid"))) {
      current = &msgid;
      msgid.clear();
    }
    if (cutKeyword(line, QLatin1String("msgstr"))) {
      current = &msgstr;
      msgstr.clear();
    }
    // Whatever is not quoted ends the current part. This also covers "msgid_plural" and
    // "msgstr[0]", where the cut leaves "_plural" or "[0]" before the quote.
    if (!line.startsWith(u'"')) {
      current = nullptr;
      continue;
    }
    line.remove(0, 1);
    // Only one quote is cut, so an escaped quote at the end of the text survives for the decoder.
    if (line.endsWith(u'"'))
      line.chop(1);
    // Appending joins a text spread over several lines: "All " followed by "Files" gives "All
    // Files".
    if (!line.isEmpty() && current)
      *current += DecodePoFileString(line);
  }
  // The last entry may have no blank line after it.
  store();
}

}  // namespace Foreign
