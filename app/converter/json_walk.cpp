#include "converter/json.h"

#include "converter/codegen.h"
#include "converter/converter_options.h"
#include "converter/menu_items.h"
#include "converter/output_buffer.h"
#include "converter/statement.h"
#include "converter/tokenizer.h"
#include "converter/vardefs.h"
#include "foundations/text.h"

namespace JSON {

namespace {

void Trace(const char* what, const QString& text) {
  if (Converter_Options::flgDebugJsonSections)
    Converter_Utility::Print(QLatin1String(what) + text);
}

// A loop over the members of an object or the elements of a list goes on
// while there is input, no error has ended the pass, and the closing token
// has not come.
bool More(const QString& closing) {
  return !Token::w.isEmpty() && !Token::abort && Token::w != closing;
}

// The reader the path selects in this walk's mode; false when none.
bool Dispatch(const QString& path) {
  if (path.startsWith(u'?'))
    return false;  // a value inside a skipped block: no reader's path
  const bool script = Text::same(path, QStringLiteral("[scripts]")) ||
                      Text::same(path, QStringLiteral("[children]{}[scripts]"));
  void (*reader)() = nullptr;
  if ((currentlyParsing & PARSE_VARIABLES) && Text::same(path, QStringLiteral("[variables]")))
    reader = VarDefs::VarDefs;
  else if ((currentlyParsing & PARSE_MENUS) &&
           Text::same(path, QStringLiteral("{info}[savedExtensions]{}{menus}")))
    reader = MenuItems::Menu_AddItem;
  else if ((currentlyParsing & PARSE_SCRIPTS) && script)
    reader = Script;
  else if ((currentlyParsing & PARSE_BROADCASTS) && script)
    reader = Script_IdentifyBroadcastCommands;
  if (!reader)
    return false;
  CodeGen::EnterSub(QStringLiteral(";"));
  reader();
  CodeGen::LeaveSub();
  return true;
}

// The pre-pass skips blocks whole; a broadcast-and-wait inside one, at any
// depth, still needs the busy flags.
void NoteSkippedOpcode(const QString& path) {
  if ((currentlyParsing & PARSE_BROADCASTS) && path.startsWith(QLatin1Char('?')) &&
      Text::same(Token::s, QStringLiteral("doBroadcastAndWait")))
    CodeGen::broadcastOnWaitUsed = true;
}

// One object or list, read by the walk's recursion under one nesting bound.
// The names and brackets come as QString literals: the walk passes here for every
// object and list of the project.
void Nested(const QString& name, const char* trace, const QString& open, const QString& close,
            const QString& path) {
  CodeGen::EnterSub(name);
  if (CodeGen::EnterNesting()) {
    Trace(trace, path);
    Token::Want(open);
    if (Token::w != close) {
      do {
        const qint64 before = Token::taken;
        JSON_Pair(path);
        // A reader that took nothing met a token it has no use for: without
        // the error the loop would never end.
        if (Token::taken == before)
          Token::Want(close);
      } while (More(close));
    }
    Token::Want(close);
  }
  CodeGen::LeaveNesting();
  CodeGen::LeaveSub();
}

}  // namespace

void Reset() { currentlyParsing = 0; }

void JSON_Object(const QByteArray& text, int mode) {
  currentlyParsing = mode;
  Token::srcText = text;
  Token::Token_Init();
  JSON_Object(QString());
}

void JSON_Object(const QString& path) {
  Nested(QStringLiteral("Object"), "; Object ", QStringLiteral("{"), QStringLiteral("}"), path);
}

void JSON_Array(const QString& path) {
  Nested(QStringLiteral("Array"), "; Array ", QStringLiteral("["), QStringLiteral("]"), path);
}

void JSON_Pair(const QString& path) {
  CodeGen::EnterSub(QStringLiteral("Pair"));
  Trace("; Pair ", path);
  // Below a skipped value no reader is chosen and only the trace shows the path:
  // without the trace the values inside keep the path "?" and none is built.
  const bool samePath = path.startsWith(u'?') && !Converter_Options::flgDebugJsonSections;
  if (!Dispatch(path)) {
    if (Token::w == QLatin1String("{")) {
      JSON_Object(samePath ? path : path + QStringLiteral("{}"));
    } else if (Token::w == QLatin1String("[")) {
      JSON_Array(samePath ? path : path + QStringLiteral("[]"));
    } else {
      NoteSkippedOpcode(path);
      const QString name = Token::s;
      Token::GetWord();
      if (Token::w == QLatin1String(":")) {
        Token::Want(QStringLiteral(":"));
        if (Token::w == QLatin1String("{"))
          JSON_Object(samePath ? path : path + u'{' + name + u'}');
        else if (Token::w == QLatin1String("["))
          JSON_Array(samePath ? path : path + u'[' + name + u']');
        else
          Token::GetWord();
      }
    }
  }
  CodeGen::LeaveSub();
}

namespace {

// One script: the x and y positions, then the list of blocks.
void ReadScript(const char* name, const char* trace, void (*before)(), void (*statements)()) {
  CodeGen::EnterSub(QLatin1String(name));
  Trace(trace, Token::w);
  Token::Want(QStringLiteral("["));
  Token::GetWord();
  Token::GetWord();
  if (before)
    before();
  statements();
  Token::Want(QStringLiteral("]"));
  CodeGen::LeaveSub();
}

}  // namespace

void Script() {
  // Only a hat that opens a task or a subroutine makes the script's blocks
  // write lines.
  ReadScript("Script", "; Script ", CodeGen::Block_End, Statements);
}

void Script_IdentifyBroadcastCommands() {
  ReadScript("Script_IdentifyBroadcastCommands", "; Script_IdentifyBroadcastCommands ", nullptr,
             Statements_IdentifyBroadcastCommands);
}

namespace {

void Each(const QString& name, void (*statement)()) {
  CodeGen::EnterSub(name);
  do statement();
  while (More(QStringLiteral("]")) && Token::w != QLatin1String("}"));
  CodeGen::LeaveSub();
}

void CodeStatement() { Statement::Statement(QString()); }

}  // namespace

void Statements() { Each(QStringLiteral("Statements"), CodeStatement); }

void Statements_IdentifyBroadcastCommands() {
  Each(QStringLiteral("Statements_IdentifyBroadcastCommands"),
       Statement::Statement_IdentifyBroadcastCommands);
}

}  // namespace JSON
