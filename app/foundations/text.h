#pragma once
// The application compares, searches and replaces texts without regard to the case of
// ASCII letters (other letters compare exactly). These are those operations.
#include <QHash>
#include <QString>

#include <initializer_list>

namespace Text {

QString foldCase(const QString& text);  // ASCII letters in lower case
bool same(const QString& a, const QString& b);
// The same for a Latin-1 text, without making a QString of it: many callers compare
// against a table of names.
bool same(const QString& a, QLatin1String b);
// Whether the text is the same as one of the Latin-1 words.
bool isOneOf(const QString& text, std::initializer_list<const char*> words);
// 0-based position of the first occurrence at or after from, -1 when absent.
qsizetype find(const QString& text, const QString& part, qsizetype from = 0);
bool contains(const QString& text, const QString& part);
bool startsWith(const QString& text, const QString& part);
bool startsWith(const QString& text, QLatin1String part);
bool endsWith(const QString& text, const QString& part);
QString replaceAll(const QString& text, const QString& find, const QString& replacement);
// Every CR LF, lone CR and lone LF becomes one LF: the line ends the compilers read.
QString unixLineEnds(const QString& text);

// n blanks; none when n is 0 or less.
QString Space(int n);
// 0-based position of the last occurrence of the one-character text c in text, letters
// compared without regard to ASCII case; -1 when it does not occur.
int LastIndexOf(const QString& text, const QString& c);

// A dictionary of texts whose keys compare without regard to ASCII case; a key keeps the
// first value stored under it.
class Dictionary {
public:
  bool hasKey(const QString& key) const;
  QString value(const QString& key) const;
  // The value stored under the key, else otherwise; one look-up, none when empty.
  QString value(const QString& key, const QString& otherwise) const;
  // Stores the value unless the key has one; gives the key's value then.
  QString addFirst(const QString& key, const QString& value);
  qsizetype count() const { return map_.size(); }

private:
  QHash<QString, QString> map_;
};

}  // namespace Text
