#pragma once
// The translation layer: every text the user sees is written in English and passes
// through Foreign::Foreign when it is shown. One .po file per language in the
// "languages" folder gives the translations; message boxes go through Say/Ask_MsgBox.
#include "foundations/text.h"

#include <QString>
#include <QStringList>

namespace Foreign {

// Shared control characters.
inline const QString vbCr = QStringLiteral("\r");
inline const QString vbLf = QStringLiteral("\n");
inline const QString vbCrLf = QStringLiteral("\r\n");
inline const QString vbTab = QStringLiteral("\t");
inline const QString vbEof = QStringLiteral("\x1a");

// The current interface language; empty until the first SetLanguage.
inline QString useLanguage;
// English text (key form, optional "{context}" in front) to translation, and back.
inline Text::Dictionary dEnglishToForeign;
inline Text::Dictionary dForeignToEnglish;
// No language chosen and both dictionaries empty, as at start-up.
void Reset();

// The text in the current language with its placeholders ("%0", "{0}", "%1", "{1}"
// forms) filled by the arguments; a text without placeholders gets an empty line and
// then one argument a line.
QString Foreign(const QString& english, const QStringList& arguments = {});
QString Foreign_NoArgs(const QString& english);
// The loaded language's own translation of the text, as Foreign_NoArgs finds it; empty
// when the language file has none (the text is then shown in English).
QString Translation(const QString& english);
// The English text of a translated word, or the word unchanged.
QString ForeignToEnglish(const QString& text);
// Selects the language (empty means "English") and loads its file.
void SetLanguage(const QString& language);

void LoadDictionaryFromPoFile(Text::Dictionary& englishToForeign,
                              Text::Dictionary& foreignToEnglish, const QString& language);
void AddEntry(Text::Dictionary& dictionary, const QString& context, const QString& key,
              const QString& value);
QString DecodePoFileString(const QString& segment);

// Message boxes. Flags add an icon (16 stop, 32 question, 48 caution, 64 note) and a
// button set (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel); the result is 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes, 7 No.
// Callers translate message, explanation and title; an empty title is the default one.
int Ask_MsgBox(const QString& message, const QString& explanation, qint32 flags,
               const QString& title);
void Say(const QString& message, const QString& explanation, qint32 icon, const QString& title);
void Say(const QString& message, qint32 icon, const QString& title);

}  // namespace Foreign
