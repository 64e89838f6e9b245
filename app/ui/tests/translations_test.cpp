// Every shipped language file translates every text the application shows through the
// translation layer, with the text's arguments kept: the texts written in the translation
// calls of the application's sources (the converter's first errors among them), the texts
// other calls pass on to one, the window's captions, the message boxes' buttons, and the
// templates' block texts and listed menu items. A text the check cannot follow to its
// source fails it too, so that a new kind of call is not missed silently.
#include "windowfixture.h"

#include "converter/zip_reader.h"
#include "foundations/foreign.h"
#include "ui/formlanguage.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <optional>

namespace {

// Calls whose argument reaches a translation call inside them; their callers' texts are
// collected like those of the translation calls. An empty file means any file.
struct Carrier {
  const char* file;
  const char* function;
  int argument;
};
const Carrier kCarriers[] = {
    {"converter/zip_reader.cpp", "Tell", 0},
    {"converter/codegen_blocks.cpp", "FailTaskLimit", 0},
    {"foundations/vantu.cpp", "report", 0},
    {"", "SetCommsLinkStatus", 0},
    {"devicelink/form_shell_progress.cpp", "SetText", 0},
    // The progress window translates its title when it opens.
    {"devicelink/form_shell_progress.cpp", "setWindowTitle", 0},
    {"", "RunProgress", 2},
    {"", "Do_Download", 0},
};

// Arguments, of translation calls or of the calls above, that are no text of their own:
// where their texts are found instead.
struct Elsewhere {
  const char* file;
  const char* argument;
  const char* why;
};
const Elsewhere kElsewhere[] = {
    {"converter/zip_reader.cpp", "english", "the callers of Tell"},
    {"converter/codegen_blocks.cpp", "QString::fromLatin1(message)", "the callers of FailTaskLimit"},
    {"foundations/vantu.cpp", "english", "the callers of report"},
    {"devicelink/linkstatus.cpp", "key", "the callers of SetCommsLinkStatus"},
    {"devicelink/form_shell_progress.cpp", "windowTitle()", "the titles the window is given"},
    {"devicelink/form_shell_progress.cpp", "step", "the callers of SetText"},
    {"devicelink/form_shell_progress.cpp", "*step.title", "a title SetText has translated"},
    {"devicelink/runprogress.cpp", "title", "the callers of RunProgress"},
    {"devicelink/download.cpp", "title", "the callers of Do_Download"},
    {"ui/brq_window_languages.cpp", "ComLink_Utility::useComPortStatus", "a status shown before"},
    {"foundations/messagebox.cpp", "QString::fromLatin1(english)", "the message boxes' buttons"},
    {"ui/formlanguage.cpp", "dEnglish.value(key)", "the window's captions"},
    {"ui/templaterewrite.cpp", "s", "the templates"},
    {"ui/templaterewrite.cpp", "Inner(token_)", "the templates"},
};

// The source with its comments blanked, literals kept.
QString WithoutComments(const QString& source) {
  QString out = source;
  for (qsizetype i = 0; i < out.size(); ++i) {
    if (out[i] == u'"' || out[i] == u'\'') {
      const QChar quote = out[i];
      for (++i; i < out.size() && out[i] != quote; ++i)
        if (out[i] == u'\\')
          ++i;
    } else if (out.mid(i, 2) == u"//") {
      for (; i < out.size() && out[i] != u'\n'; ++i)
        out[i] = u' ';
    } else if (out.mid(i, 2) == u"/*") {
      const qsizetype end = out.indexOf(QLatin1String("*/"), i + 2);
      for (const qsizetype last = end < 0 ? out.size() : end + 2; i < last; ++i)
        out[i] = u' ';
    }
  }
  return out;
}

// Where the literal starting at i ends (just past its closing quote).
qsizetype PastLiteral(const QString& s, qsizetype i) {
  const QChar quote = s[i];
  for (++i; i < s.size() && s[i] != quote; ++i)
    if (s[i] == u'\\')
      ++i;
  return i + 1;
}

// The top-level arguments of the call whose "(" stands at open; end is set past its ")".
QStringList Arguments(const QString& s, qsizetype open, qsizetype& end) {
  QStringList arguments;
  int depth = 0;
  qsizetype start = open + 1;
  for (qsizetype i = open; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'"' || c == u'\'') {
      i = PastLiteral(s, i) - 1;
    } else if (c == u'(' || c == u'{' || c == u'[') {
      ++depth;
    } else if (c == u')' || c == u'}' || c == u']') {
      if (--depth == 0) {
        arguments << s.mid(start, i - start).trimmed();
        end = i + 1;
        return arguments;
      }
    } else if (c == u',' && depth == 1) {
      arguments << s.mid(start, i - start).trimmed();
      start = i + 1;
    }
  }
  end = s.size();
  return arguments;
}

QString Unescaped(const QString& literal) {
  QString out;
  for (qsizetype i = 0; i < literal.size(); ++i) {
    if (literal[i] != u'\\' || i + 1 == literal.size()) {
      out += literal[i];
      continue;
    }
    const QChar next = literal[++i];
    out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next == u'r' ? QChar(u'\r') : next;
  }
  return out;
}

struct Source {
  QString name;  // relative to the application's source folder
  QString text;  // without comments
  std::map<QString, QString> macros;
};

// The texts an expression stands for when it is made of literals: literals side by side
// (with the file's literal macros between them), inside QStringLiteral, QLatin1String or
// QString::fromLatin1/fromUtf8, either branch of a condition, or a name the file sets to
// such an expression.
std::optional<QStringList> Texts(QString e, const Source& file, int depth = 0) {
  e = e.trimmed();
  static const QRegularExpression wrapper(QStringLiteral(
      "^(?:QStringLiteral|QLatin1String|QString::fromLatin1|QString::fromUtf8)\\s*\\((.*)\\)$"),
      QRegularExpression::DotMatchesEverythingOption);
  if (const auto m = wrapper.match(e); m.hasMatch())
    return Texts(m.captured(1), file, depth);
  // A condition: both branches.
  int nesting = 0;
  for (qsizetype i = 0; i < e.size(); ++i) {
    if (e[i] == u'"')
      i = PastLiteral(e, i) - 1;
    else if (e[i] == u'(')
      ++nesting;
    else if (e[i] == u')')
      --nesting;
    else if (e[i] == u'?' && nesting == 0) {
      for (qsizetype j = i + 1; j < e.size(); ++j) {
        if (e[j] == u'"')
          j = PastLiteral(e, j) - 1;
        else if (e[j] == u':' && e.mid(j, 2) != u"::" && e[j - 1] != u':') {
          const auto a = Texts(e.mid(i + 1, j - i - 1), file, depth), b = Texts(e.mid(j + 1), file, depth);
          if (a && b)
            return *a + *b;
          return std::nullopt;
        }
      }
    }
  }
  // Literals and literal macros side by side.
  if (e.startsWith(u'"') || e.startsWith(QLatin1String("u\""))) {
    QString text;
    qsizetype i = 0;
    while (i < e.size()) {
      if (e[i].isSpace()) {
        ++i;
      } else if (e[i] == u'"' || (e[i] == u'u' && i + 1 < e.size() && e[i + 1] == u'"')) {
        if (e[i] == u'u')
          ++i;
        const qsizetype past = PastLiteral(e, i);
        text += Unescaped(e.mid(i + 1, past - i - 2));
        i = past;
      } else {
        static const QRegularExpression name(QStringLiteral("^\\w+"));
        const QString word = name.match(e.mid(i)).captured();
        const auto macro = file.macros.find(word);
        if (word.isEmpty() || macro == file.macros.end())
          return std::nullopt;
        text += macro->second;
        i += word.size();
      }
    }
    return QStringList{text};
  }
  // A name the file sets to literals.
  static const QRegularExpression identifier(QStringLiteral("^\\w+$"));
  if (depth == 0 && identifier.match(e).hasMatch()) {
    const QRegularExpression set(QStringLiteral("\\b") + e + QStringLiteral("\\s*=\\s*([^;]+);"));
    QStringList texts;
    for (auto m = set.globalMatch(file.text); m.hasNext();) {
      const auto t = Texts(m.next().captured(1), file, depth + 1);
      if (!t)
        return std::nullopt;
      texts += *t;
    }
    if (!texts.isEmpty())
      return texts;
  }
  return std::nullopt;
}

// The application's own sources, tests and tools aside.
QList<Source> AppSources() {
  QList<Source> sources;
  const QDir root(QStringLiteral(APP_SOURCE_DIR));
  QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  static const QRegularExpression skipped(QStringLiteral("/(tests|testing|tools|bench)/"));
  static const QRegularExpression define(QStringLiteral("#define\\s+(\\w+)\\s+\"([^\"]*)\""));
  while (it.hasNext()) {
    const QString path = it.next();
    if (skipped.match(path).hasMatch())
      continue;
    Source s;
    s.name = root.relativeFilePath(path);
    const QString raw = QString::fromUtf8(ReadFile(path));
    s.text = WithoutComments(raw);
    for (auto m = define.globalMatch(raw); m.hasNext();) {
      const auto d = m.next();
      s.macros[d.captured(1)] = Unescaped(d.captured(2));
    }
    sources << s;
  }
  return sources;
}

struct Call {
  QString name;  // as written, up to its "("
  QStringList arguments;
};

// The calls the pattern finds in the source, declarations aside (a type before the name).
QList<Call> Calls(const Source& source, const QRegularExpression& pattern) {
  QList<Call> calls;
  static const QRegularExpression wordBefore(QStringLiteral("(\\w+)\\s*$"));
  for (auto m = pattern.globalMatch(source.text); m.hasNext();) {
    const auto match = m.next();
    const auto before = wordBefore.match(source.text.left(match.capturedStart()));
    if (before.hasMatch() && before.captured(1) != u"return")
      continue;
    qsizetype end = 0;
    calls.append({match.captured().trimmed(), Arguments(source.text, match.capturedEnd() - 1, end)});
  }
  return calls;
}

struct Found {
  QStringList texts;
  QStringList unknown;  // "file: call(argument)" the check cannot follow
};

// The texts of the argument of every call matched by the pattern in the sources.
void Collect(const QList<Source>& sources, const QString& file, const QRegularExpression& call, int argument,
             Found& found) {
  for (const Source& s : sources) {
    if (!file.isEmpty() && s.name != file)
      continue;
    for (const Call& c : Calls(s, call)) {
      if (argument >= c.arguments.size())
        continue;
      const QString a = c.arguments[argument];
      if (a.startsWith(QLatin1String("Foreign::Foreign(")))
        continue;  // a translation call of its own
      if (const auto t = Texts(a, s)) {
        found.texts += *t;
        continue;
      }
      bool known = false;
      for (const Elsewhere& e : kElsewhere)
        known = known || (s.name == QLatin1String(e.file) && a == QLatin1String(e.argument));
      if (!known)
        found.unknown << s.name + QStringLiteral(": ") + c.name + a + u')';
    }
  }
}

// The texts of the translation calls and their carriers in the sources.
Found SourceTexts() {
  const QList<Source> sources = AppSources();
  Found found;
  Collect(sources, QString(), QRegularExpression(QStringLiteral("(?<![\\w:])(?:Foreign::)?Foreign\\s*\\(")), 0,
          found);
  for (const Carrier& c : kCarriers)
    Collect(sources, QLatin1String(c.file),
            QRegularExpression(QStringLiteral("(?<![\\w])(?:\\w+::)*") + QLatin1String(c.function) +
                               QStringLiteral("\\s*\\(")),
            c.argument, found);
  return found;
}

// The texts a template rewrite passes to the translation call: each block text but a pin
// reporter's (a pin name, which stays as it is), and each item of the "translate" menu.
QStringList TemplateTexts() {
  QStringList texts;
  QDirIterator it(QStringLiteral(TEMPLATES_DIR), {QStringLiteral("*.sb2")}, QDir::Files);
  while (it.hasNext()) {
    QByteArray project;
    EXPECT_TRUE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(project, it.next()));
    const QJsonObject extension =
        QJsonDocument::fromJson(project).object()["info"].toObject()["savedExtensions"].toArray()[0].toObject();
    for (const QJsonValue& v : extension["menus"].toObject()["translate"].toArray())
      texts << v.toString();
    for (const QJsonValue& v : extension["blockSpecs"].toArray())
      if (v.toArray()[1] != v.toArray()[2])
        texts << v.toArray()[1].toString();
  }
  return texts;
}

// The placeholders a translation must keep: numbered ones in any order, the editor's
// argument slots in their order.
QString Placeholders(const QString& text) {
  static const QRegularExpression numbered(QStringLiteral("%\\d+|\\{\\d+\\}")),
      argumentSlots(QStringLiteral("%[nsbd]|%m\\.\\w+"));
  QStringList n, s;
  for (auto m = numbered.globalMatch(text); m.hasNext();)
    n << m.next().captured();
  for (auto m = argumentSlots.globalMatch(text); m.hasNext();)
    s << m.next().captured();
  n.sort();
  return n.join(u' ') + QStringLiteral(" | ") + s.join(u' ');
}

class Translations : public WindowTest {
protected:
  // Every text the application passes to the translation call.
  QStringList AllTexts() {
    Found sources = SourceTexts();
    EXPECT_TRUE(sources.unknown.isEmpty())
        << "translation calls whose texts the check cannot find:\n" << s(sources.unknown.join(u'\n'));
    QStringList texts = sources.texts + TemplateTexts();

    // The window's captions, as the window's translation remembers them.
    App::Event_Open({});
    BRQ_Window* window = BRQ_WindowTestAccess::Construct();
    std::optional<Text::Dictionary> english;
    Foreign::Foreign_SetFormLanguage(window, english);
    for (QWidget* control : Foreign::FormControls(window))
      if (english->hasKey(control->objectName()))
        texts << english->value(control->objectName());
    delete window;
    // The buttons of every set a message box can have.
    for (qint32 set = 0; set <= 7; ++set)
      Foreign::Ask_MsgBox(QStringLiteral("?"), QString(), set, QStringLiteral("?"));
    for (const auto& box : dialogs.shown)
      for (const QString& caption : {box.actionCaption, box.alternateCaption, box.cancelCaption})
        if (!caption.isEmpty())
          texts << caption;
    dialogs.shown.clear();
    texts.removeDuplicates();
    return texts;
  }

  // The texts the language file in the languages folder does not translate, or translates
  // without their arguments.
  QStringList Missing(const QStringList& texts, const QString& language) {
    Foreign::SetLanguage(language);
    QStringList missing;
    for (const QString& text : texts) {
      const QString translation = Foreign::Translation(text);
      if (translation.isEmpty())
        missing << text;
      else if (Placeholders(translation) != Placeholders(text))
        missing << text + QStringLiteral("  (translated as \"") + translation + QStringLiteral("\")");
    }
    Foreign::SetLanguage(QString());
    return missing;
  }
};

TEST_F(Translations, EveryShippedLanguageTranslatesEveryText) {
  const QStringList texts = AllTexts();
  // A few of each kind, so that no kind went missing unseen.
  for (const char* text : {"Unknown motor", "Converted Basic has been saved to disk as %1", "{btn}Connect",
                           "Cancel", "set up pin %m.pin as %m.sensorType", "Programming", "Downloading Program",
                           "Scratch project file does not exist", "Not connected to KOBRIX",
                           "Please send this information to the KOBRIX support team."})
    EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
  const QFileInfoList languages =
      QDir(QStringLiteral(SHIPPED_DATA_DIR "/languages")).entryInfoList({QStringLiteral("*.po")}, QDir::Files);
  ASSERT_FALSE(languages.isEmpty());
  for (const QFileInfo& po : languages) {
    QFile::remove(At("languages/" + po.fileName()));
    ASSERT_TRUE(QFile::copy(po.absoluteFilePath(), At("languages/" + po.fileName())));
    const QStringList missing = Missing(texts, po.completeBaseName());
    EXPECT_TRUE(missing.isEmpty()) << s(po.fileName()) << " lacks " << missing.size() << " of " << texts.size()
                                   << " texts:\n" << s(missing.join(u'\n'));
  }
}

// The check sees a single entry taken out of the French file.
TEST_F(Translations, AFileWithOneEntryTakenOutFailsForThatText) {
  const QStringList texts = AllTexts();
  QByteArray po = ReadFile(QStringLiteral(FRENCH_PO));
  const QByteArray entry = "msgid \"Unknown motor\"\n";
  const qsizetype at = po.indexOf(entry);
  ASSERT_GE(at, 0);
  po.remove(at, po.indexOf("\n\n", at) + 1 - at);
  WriteFile(At("languages/Cut.po"), po);
  EXPECT_EQ(Missing(texts, QStringLiteral("Cut")), QStringList{"Unknown motor"});
}

// Every first error of the converter reaches the user through the translation call.
// Every first error of the converter goes through the translation call, but the three
// that it reports as written.
TEST(ConverterFirstErrors, AreAllTranslated) {
  const QStringList asWritten = {QStringLiteral("QStringLiteral(\"Event not supported\")"),
                                 QStringLiteral("QStringLiteral(\"Cannot have parameters for user defined blocks\")"),
                                 QStringLiteral("QStringLiteral(\"No such user defined block\")")};
  QStringList untranslated;
  static const QRegularExpression failed(QStringLiteral("(?<![\\w])(?:Token::)?Failed\\s*\\("));
  for (const Source& s : AppSources()) {
    if (!s.name.startsWith(QLatin1String("converter/")))
      continue;
    for (const Call& c : Calls(s, failed))
      if (!c.arguments.value(0).startsWith(QLatin1String("Foreign::Foreign(")) &&
          !asWritten.contains(c.arguments.value(0)))
        untranslated << s.name + QStringLiteral(": ") + c.arguments.value(0);
  }
  EXPECT_TRUE(untranslated.isEmpty()) << s(untranslated.join(u'\n'));
}

}  // namespace
