/*
 * Turns English texts into the current language and fills in their arguments. Foreign calls
 * Foreign_NoArgs, which for a real language goes through Translation to lookUp; there the text is
 * tried in ever simpler forms against dEnglishToForeign. A text that is not found is shown in
 * English, so a missing entry or language file does no harm to the caller. SetLanguage fills the
 * dictionaries and has to run before translations can be found.
 */
#include "foundations/foreign.h"

#include "foundations/app.h"
#include "foundations/utility.h"

namespace Foreign {
namespace {

// Line breaks and tabs are spelt as markers in keys and stored translations.
QString keyForm(const QString& text) {
  // The .po reader turns "\n" into "<CR><LF>", so a text with line breaks matches its entry when
  // it uses vbCrLf; a lone line feed gives "<LF>", a different key.
  QString key = text;
  key.replace(vbCrLf, QStringLiteral("<CR><LF>"));
  key.replace(vbCr, QStringLiteral("<CR>"));
  key.replace(vbLf, QStringLiteral("<LF>"));
  key.replace(vbTab, QStringLiteral("<TAB>"));
  return key;
}

QString withoutContext(const QString& text) {
  if (!text.startsWith(u'{'))
    return text;
  const qsizetype close = text.indexOf(u'}');
  // "{Menu}Open" gives "Open"; without a closing brace the text is kept whole.
  return close < 0 ? text : text.mid(close + 1);
}

// The value stored for the key, else for the key in upper case, else empty.
QString probe(const QString& key) {
  QString value = dEnglishToForeign.value(key);
  if (value.isEmpty())
    value = dEnglishToForeign.value(key.toUpper());
  return value;
}

QString pseudoForeign(const QString& text) {
  static const char16_t* const swaps[][2] = {
      {u"a", u"ä"}, {u"e", u"é"}, {u"i", u"ì"}, {u"n", u"ñ"}, {u"o", u"õ"},
      {u"u", u"û"}, {u"A", u"À"}, {u"C", u"Ç"}, {u"E", u"Ë"}, {u"I", u"Ï"},
      {u"N", u"Ñ"}, {u"O", u"Ô"}, {u"S", u"Š"}, {u"U", u"Û"}, {u"Y", u"Ý"}};
  QString out = withoutContext(text);
  for (const auto& s : swaps)
    out = Utility::ReplaceAllExactCase(out, QString::fromUtf16(s[0]), QString::fromUtf16(s[1]));
  return out;
}

// "& " stays; any other "&" is an accelerator mark and goes.
QString withoutAccelerators(const QString& key) {
  QString out;
  // "&Open" gives "Open". In "Save && Close" the first mark goes and the second, with a blank
  // after it, stays: "Save & Close".
  for (qsizetype i = 0; i < key.size(); ++i)
    if (key[i] != u'&' || (i + 1 < key.size() && key[i + 1] == u' '))
      out += key[i];
  return out.trimmed();
}

// Tries the full key, then the key without its context, then without accelerator marks, and last
// without the punctuation around it. Each step goes on from the key the step before left, and the
// first hit ends the search.
QString lookUp(const QString& text) {
  QString key = keyForm(text);
  QString result = probe(key);
  if (result.isEmpty() && key.startsWith(u'{')) {
    const qsizetype close = key.indexOf(u'}');
    if (close >= 0)
      key = key.mid(close + 1);
    result = probe(key);
  }
  if (result.isEmpty() && key.contains(u'&')) {
    key = withoutAccelerators(key);
    result = probe(key);
  }
  if (result.isEmpty()) {
    // Punctuation around a text is kept outside its translation.
    static const QString suffixMarks = QStringLiteral(".,-:?!¿‹›¡«»…");
    static const QString prefixMarks = QStringLiteral(".-¿‹›¡«»…");
    key.replace(QStringLiteral("( "), QStringLiteral("("));
    key.replace(QStringLiteral(" )"), QStringLiteral(")"));
    QString prefix, suffix;
    // Marks are taken off from the end inwards and prepended, which keeps their order: "Wait..."
    // is looked up as "Wait" with the suffix "...". Blanks between the text and a mark are lost.
    while (!key.isEmpty() && suffixMarks.contains(key.back())) {
      suffix.prepend(key.back());
      key.chop(1);
      key = key.trimmed();
    }
    while (!key.isEmpty() && prefixMarks.contains(key.front())) {
      prefix += key.front();
      key.remove(0, 1);
      key = key.trimmed();
    }
    key.replace(QStringLiteral("  "), QStringLiteral(" "));
    const QString value = probe(key);
    // With no hit the result stays empty, punctuation included, so that the caller can tell and
    // fall back to the whole English text.
    if (!value.isEmpty())
      result = prefix + value + suffix;
  }
  return result;
}

}  // namespace

void Reset() {
  useLanguage.clear();
  dEnglishToForeign = {};
  dForeignToEnglish = {};
}

// English needs no lookup, but its context prefix still has to go before the text is shown.
QString Foreign_NoArgs(const QString& english) {
  if (useLanguage.isEmpty() || Text::same(useLanguage, QStringLiteral("English")))
    return withoutContext(english);
  if (Text::same(useLanguage, QStringLiteral("Foreign")))
    return pseudoForeign(english);
  const QString result = Translation(english);
  return result.isEmpty() ? withoutContext(english) : result;
}

QString Translation(const QString& english) {
  QString result = lookUp(english);
  // Stored translations hold the markers, so they are turned back into control characters only
  // here, after the lookup.
  if (result.contains(u'<')) {
    result = Text::replaceAll(result, QStringLiteral("<CR><LF>"), vbCrLf);
    result = Text::replaceAll(result, QStringLiteral("<TAB>"), vbTab);
  }
  return result;
}

QString Foreign(const QString& english, const QStringList& arguments) {
  QString text = Foreign_NoArgs(english);
  if (arguments.isEmpty())
    return text;
  // The first placeholder form the text holds numbers them all.
  struct Form { const char* probe; const char* open; const char* close; int first; };
  // The order matters: "%0 of %1" contains "%1" too, and testing that form first would number its
  // arguments from 1. The test is made on the translated text, so a translation may use another
  // form than the English.
  static const Form forms[] = {{"%0", "%", "", 0}, {"{0}", "{", "}", 0},
                               {"%1", "%", "", 1}, {"{1}", "{", "}", 1}};
  for (const Form& f : forms) {
    if (!text.contains(QLatin1String(f.probe)))
      continue;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
      const QString placeholder = QLatin1String(f.open) + QString::number(i + f.first) +
                                  QLatin1String(f.close);
      // Each argument fills the first place that carries its number. In "Failed to delete file %1"
      // the form starts at 1, so argument 0 goes to "%1".
      const qsizetype at = text.indexOf(placeholder);
      if (at >= 0)
        text.replace(at, placeholder.size(), arguments[i]);
    }
    return text;
  }
  text += vbCrLf;
  for (const QString& a : arguments)
    text += vbCrLf + a;
  return text;
}

QString ForeignToEnglish(const QString& text) {
  if (App::useLanguage.isEmpty() || !dForeignToEnglish.hasKey(text))
    return text;
  return dForeignToEnglish.value(text);
}

void SetLanguage(const QString& language) {
  const QString name = language.isEmpty() ? QStringLiteral("English") : language;
  // The dictionaries are replaced before the name changes, so a message shown during the load
  // still goes by the previous language setting. The name is taken over even when no file was
  // found; texts then fall back to English.
  LoadDictionaryFromPoFile(dEnglishToForeign, dForeignToEnglish, name);
  useLanguage = name;
}

}  // namespace Foreign
