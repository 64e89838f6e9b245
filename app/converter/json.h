#pragma once

#include <QByteArray>
#include <QString>

// The project walk: reads the token stream of a project.json text from start
// to end, keeping the path of the value at hand ("{name}" for an object
// member, "[name]" for an array member, "{}" and "[]" for elements), and hands
// the stage's variables, the saved extension menus and the scripts of the
// stage and its sprites to their readers. Everything else is read and dropped.
namespace JSON {

// Bits of a walk's mode.
inline constexpr int PARSE_SCRIPTS = 1;     // scripts become program text
inline constexpr int PARSE_VARIABLES = 2;   // the stage's variables are read
inline constexpr int PARSE_MENUS = 4;       // the saved extension menus are read
inline constexpr int PARSE_BROADCASTS = 8;  // scripts are read for messages and custom blocks

inline int currentlyParsing = 0;

void Reset();

// A whole walk of the text in the mode: the tokenizer restarts on it.
void JSON_Object(const QByteArray& text, int mode);
// One object, its "{" the current token, under the path.
void JSON_Object(const QString& path);
void JSON_Array(const QString& path);
// One member or element; the block readers skip one value of any shape with
// the path "?".
void JSON_Pair(const QString& path);

void Script();
void Script_IdentifyBroadcastCommands();
// A list of blocks, up to its "]" (or "}", or the end of the input).
void Statements();
void Statements_IdentifyBroadcastCommands();

}  // namespace JSON
