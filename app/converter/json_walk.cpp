#include "converter/json.h"

#include "converter/codegen.h"
#include "converter/converter_options.h"
#include "converter/menu_items.h"
#include "converter/output_buffer.h"
#include "converter/statement.h"
#include "converter/tokenizer.h"
#include "converter/vardefs.h"
#include "foundations/text.h"

#include <utility>
#include <vector>

namespace JSON {

namespace {

void TraceLine(const char* what, const QString& text) {
  Converter_Utility::Print(QLatin1String(what) + text);
}

inline void Trace(const char* what, const QString& text) {
  if (Converter_Options::flgDebugJsonSections)
    TraceLine(what, text);
}

// The walk's own context names (Pair, Object, Array) come with every value of
// the project and are seldom cited: they wait on a stack of their own and join
// the context list, in order, only before a reader runs or an error may be
// reported, the only times the list is read.
std::vector<const QString*> waiting;
size_t shown = 0;  // how many of the waiting names are on the context list

void ShowWaiting() {
  for (; shown < waiting.size(); ++shown)
    CodeGen::EnterSub(*waiting[shown]);
}

// One waiting name, for the scope of a value.
class Context {
public:
  explicit Context(const QString& name) { waiting.push_back(&name); }
  ~Context() {
    if (shown == waiting.size()) {
      CodeGen::LeaveSub();
      --shown;
    }
    waiting.pop_back();
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
};

// The walk's two reports, a token that is not the one expected and a value
// nested too deep, cite the waiting names.
void Want(char expected) {
  if (!Token::Is(expected)) {
    ShowWaiting();
    Token::Want(QString(QLatin1Char(expected)));
    return;
  }
  Token::GetWord();
}

bool EnterNesting() {
  if (CodeGen::nesting >= CodeGen::MAX_NESTING)
    ShowWaiting();
  return CodeGen::EnterNesting();
}

// A loop over the members of an object or the elements of a list goes on
// while there is input, no error has ended the pass, and the closing token
// has not come.
bool More(char closing) { return !Token::w.isEmpty() && !Token::abort && !Token::Is(closing); }

// The reader the path selects in this walk's mode; false when none.
bool Dispatch(const QString& path) {
  const bool script = Text::same(path, QStringLiteral("[scripts]")) ||
                      Text::same(path, QStringLiteral("[children]{}[scripts]"));
  void (*reader)() = nullptr;
  if ((currentlyParsing & PARSE_VARIABLES) && Text::same(path, QStringLiteral("[variables]")))
    reader = VarDefs::VarDefs;
  else if ((currentlyParsing & PARSE_VARIABLES) &&
           Text::same(path, QStringLiteral("[children]{}[variables]")))
    reader = VarDefs::SpriteVarDefs;
  else if ((currentlyParsing & PARSE_MENUS) &&
           Text::same(path, QStringLiteral("{info}[savedExtensions]{}{menus}")))
    reader = MenuItems::Menu_AddItem;
  else if ((currentlyParsing & PARSE_SCRIPTS) && script)
    reader = Script;
  else if ((currentlyParsing & PARSE_BROADCASTS) && script)
    reader = Script_IdentifyBroadcastCommands;
  if (!reader)
    return false;
  ShowWaiting();
  CodeGen::EnterSub(QStringLiteral(";"));
  reader();
  CodeGen::LeaveSub();
  return true;
}

// The pre-pass skips blocks whole; a broadcast-and-wait inside one, at any
// depth, still needs the busy flags.
void NoteSkippedOpcode(bool skipped) {
  if ((currentlyParsing & PARSE_BROADCASTS) && skipped &&
      Text::same(Token::s, QLatin1String("doBroadcastAndWait")))
    CodeGen::broadcastOnWaitUsed = true;
}

// The path of the value at hand: each level extends it in place for its value
// and cuts it back after, so no level copies the levels around it.
QString path;

class PathPart {
public:
  PathPart(bool extend, QStringView open, QStringView name, QStringView close)
      : mark_(extend ? path.size() : -1) {
    if (extend)
      path.append(open).append(name).append(close);
  }
  ~PathPart() {
    if (mark_ >= 0)
      path.truncate(mark_);
  }
  PathPart(const PathPart&) = delete;
  PathPart& operator=(const PathPart&) = delete;

private:
  const qsizetype mark_;
};

// The walk goes on under another path, such as the "?" of a skipped value,
// and then has its own back.
class OtherPath {
public:
  explicit OtherPath(const QString& other) : own_(std::exchange(path, other)) {}
  ~OtherPath() { path = std::move(own_); }
  OtherPath(const OtherPath&) = delete;
  OtherPath& operator=(const OtherPath&) = delete;

private:
  QString own_;
};

void Pair();
void SkipPair();

// One object or list, read by the walk's recursion under one nesting bound,
// each member or element by the reader given.
void Nested(const QString& name, const char* trace, char open, char close, void (*element)() = Pair) {
  const Context context(name);
  if (EnterNesting()) {
    Trace(trace, path);
    Want(open);
    if (!Token::Is(close)) {
      do {
        const qint64 before = Token::taken;
        element();
        // A reader that took nothing met a token it has no use for: without
        // the error the loop would never end.
        if (Token::taken == before)
          Want(close);
      } while (More(close));
    }
    Want(close);
  }
  CodeGen::LeaveNesting();
}

const QString kObject = QStringLiteral("Object"), kArray = QStringLiteral("Array"),
              kPair = QStringLiteral("Pair");

void Object() { Nested(kObject, "; Object ", '{', '}'); }

void Array() { Nested(kArray, "; Array ", '[', ']'); }

// A member's or an element's value, an object or a list, under the path
// extended by its part, when it is extended.
void Value(bool extend, QStringView open, QStringView name = {}, QStringView close = {}) {
  const PathPart part(extend, open, name, close);
  if (Token::Is('{'))
    Object();
  else
    Array();
}

// A value inside a skipped block, read as Pair reads it under the path "?"
// without the trace: no reader, no path and no name, fewer calls a level.
void SkipPair() {
  const Context context(kPair);
  if (Token::Is('{')) {
    Nested(kObject, "; Object ", '{', '}', SkipPair);
  } else if (Token::Is('[')) {
    Nested(kArray, "; Array ", '[', ']', SkipPair);
  } else {
    NoteSkippedOpcode(true);
    Token::GetWord();
    if (Token::Is(':')) {
      Want(':');
      if (Token::Is('{'))
        Nested(kObject, "; Object ", '{', '}', SkipPair);
      else if (Token::Is('['))
        Nested(kArray, "; Array ", '[', ']', SkipPair);
      else
        Token::GetWord();
    }
  }
}

void Pair() {
  // A value inside a skipped block has no reader's path.
  const bool skipped = !path.isEmpty() && std::as_const(path).front() == u'?';
  if (skipped && !Converter_Options::flgDebugJsonSections) {
    SkipPair();
    return;
  }
  const Context context(kPair);
  Trace("; Pair ", path);
  if (!skipped && Dispatch(path))
    return;
  // Below a skipped value only the trace shows the path: without the trace the
  // values inside keep the path "?" and nothing is added to it.
  const bool extend = !skipped || Converter_Options::flgDebugJsonSections;
  if (Token::Is('{')) {
    Value(extend, u"{}");
  } else if (Token::Is('[')) {
    Value(extend, u"[]");
  } else {
    NoteSkippedOpcode(skipped);
    const QString name = extend ? Token::s : QString();
    Token::GetWord();
    if (Token::Is(':')) {
      Want(':');
      if (Token::Is('{'))
        Value(extend, u"{", name, u"}");
      else if (Token::Is('['))
        Value(extend, u"[", name, u"]");
      else
        Token::GetWord();
    }
  }
}

}  // namespace

void Reset() {
  currentlyParsing = 0;
  waiting.clear();
  shown = 0;
  path.clear();
}

void JSON_Object(const QByteArray& text, int mode) {
  currentlyParsing = mode;
  Token::srcText = text;
  Token::Token_Init();
  JSON_Object(QString());
}

void JSON_Object(const QString& at) {
  const OtherPath other(at);
  Object();
}

void JSON_Array(const QString& at) {
  const OtherPath other(at);
  Array();
}

void JSON_Pair(const QString& at) {
  const OtherPath other(at);
  Pair();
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
  while (More(']') && !Token::Is('}'));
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
