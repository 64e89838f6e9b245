#pragma once

#include <QByteArray>
#include <QString>

// The converter's project tokenizer: it hands the project walk one token at a
// time (punctuation, quoted strings, bare words) and knows no nesting. Every
// loop of its callers that reads up to a closing bracket also ends when w is
// empty (end of input) or abort is set.
namespace Token {

// The project text; set it before Token_Init. A pass reads it line by line.
inline QByteArray srcText;
// The current raw token: punctuation, a bare word, or a quoted string with its
// quotes and escapes as written; empty at the end of input.
inline QString w;
// The current token's value: a quoted string's content, escapes kept, blanks
// trimmed; the raw token otherwise.
inline QString s;
// The part of s that s.mid(from, n) gives; the part of a short token's value
// shares its characters, which last as long as the program, instead of copying
// them.
QString Part(qsizetype from, qsizetype n = -1);
// Whether the current token is a short one, whose texts are shared: their
// characters stay where they are, unchanged, as long as the program runs.
bool Lasting();
// One token of push-back; empty when nothing is pushed.
inline QString pushedW;
// Set by the first Failed of a pass; the rest of its line is then the end.
inline bool abort = false;
// How many tokens the pass has read, so that a loop can tell that a reader
// took none.
inline qint64 taken = 0;

// No text and no pass: every field, the pass's own cursor included, at its start value.
// The texts that short tokens share stay: whatever holds a copy of one may still
// read it.
void Reset();
// Starts a pass over srcText and reads its first token. A pass over the text
// whose tokens are kept takes them, without reading again; a pass over another
// text keeps its own.
void Token_Init();
// Drops the tokens kept for a next pass: the next pass reads its text anew,
// and the current one reads on as it would have.
void Forget();
void GetWord();
// The next GetWord returns this text instead of reading; empty pushes nothing.
void PushWord(const QString& word);
// Reports "%1 expected" when w is not the expected token; reads on either way.
void Want(const QString& expected);
// True when the raw token is the one byte ch, a bracket or a colon; no text is
// built for the comparison.
inline bool Is(char ch) { return w.size() == 1 && w.at(0) == QLatin1Char(ch); }
// Reports the first error of a pass: one message box, the "#Error" lines in
// the output buffer, and abort set. The message comes translated; an empty
// detail means the current raw token. Later calls of the pass do nothing.
void Failed(const QString& message, const QString& detail);

}  // namespace Token
