/*
 * Converts the statement at the tokenizer's current token by choosing what to run for its opcode.
 * Statement opens a context, resets the temporaries and, while the nesting bound allows, calls
 * Dispatch, which treats KOBRIX tokens, lists and null itself and finds a handler for the rest
 * without regard to case. Handlers take no arguments: they read the shared Token state and move it
 * forward, and may call Statement again for inner blocks. Opcodes without a translation end in
 * Scratch_Ignore, which writes a remark and skips up to the block's closing bracket.
 */
#include "converter/statement.h"

#include "converter/codegen.h"
#include "converter/converter_options.h"
#include "converter/json.h"
#include "converter/kobrix.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Statement {

namespace {

using Handler = void (*)();

// Kept apart from the commands because events have their own message and their own option to
// silence it.
const char* const kUnsupportedEvents[] = {"whenKeyPressed", "whenClicked", "whenSceneStarts",
                                          "whenSensorGreaterThan", "whenCloned"};

const char* const kUnsupportedCommands[] = {
    "createCloneOf", "deleteClone", "showVariable:", "hideVariable:", "append:toList:",
    "deleteLine:ofList:", "insert:at:ofList:", "setLine:ofList:to:", "showList:", "hideList:",
    "forward:", "turnRight:", "turnLeft:", "heading:", "pointTowards:", "gotoX:y:",
    "gotoSpriteOrMouse:", "glideSecs:toX:y:elapsed:from:", "changeXposBy:", "xpos:",
    "changeYposBy:", "ypos:", "bounceOffEdge", "setRotationStyle", "say:duration:elapsed:from:",
    "say:", "think:duration:elapsed:from:", "think:", "show", "hide", "lookLike:", "nextCostume",
    "startScene", "changeGraphicEffect:by:", "setGraphicEffect:to:", "filterReset",
    "changeSizeBy:", "setSizeTo:", "comeToFront", "goBackByLayers:", "playSound:",
    "doPlaySoundAndWait", "stopAllSounds", "playDrum", "rest:elapsed:from:",
    "noteOn:duration:elapsed:from:", "instrument:", "changeVolumeBy:", "setVolumeTo:",
    "changeTempoBy:", "setTempoTo:", "clearPenTrails", "stampCostume", "putPenDown", "putPenUp",
    "penColor:", "changePenHueBy:", "setPenHueTo:", "changePenShadeBy:", "setPenShadeTo:",
    "changePenSizeBy:", "penSize:", "doAsk", "setVideoState", "setVideoTransparency",
    "timerReset"};

// Looked up for every block: the opcode's letters are folded into a buffer of
// the stack, not into a new text.
struct OpcodeHash {
  using is_transparent = void;
  // Lookup by view needs the hash and the equality both transparent, and std::equal_to<> is the
  // other half. A view hashes like the string of the same characters, so stored keys are found.
  size_t operator()(std::u16string_view opcode) const {
    return std::hash<std::u16string_view>()(opcode);
  }
};
using HandlerTable = std::unordered_map<std::u16string, Handler, OpcodeHash, std::equal_to<>>;

// Opcode, its letters folded, to its handler.
const HandlerTable& Handlers() {
  // Built once, on the first lookup. emplace keeps an existing entry, so an opcode added above the
  // two loops would win over the same opcode in an unsupported list.
  static const HandlerTable table = [] {
    HandlerTable t;
    const auto add = [&t](const char* opcode, Handler h) {
      t.emplace(Text::foldCase(QLatin1String(opcode)).toStdU16String(), h);
    };
    add("whenGreenFlag", Scratch_Event_whenGreenFlag);
    add("whenIReceive", Scratch_Event_whenIReceive);
    add("broadcast:", Scratch_Broadcast);
    add("doBroadcastAndWait", Scratch_doBroadcastAndWait);
    add("call", Scratch_call);
    add("procDef", Scratch_procDef);
    add("wait:elapsed:from:", Scratch_wait);
    add("doForever", Scratch_doForever);
    add("doRepeat", Scratch_doRepeat);
    add("doWaitUntil", Scratch_doWaitUntil);
    add("doUntil", Scratch_doUntil);
    add("doIf", Scratch_doIf);
    add("doIfElse", Scratch_doIfElse);
    add("stopScripts", Scratch_stopScripts);
    add("setVar:to:", Scratch_setVar);
    add("changeVar:by:", Scratch_changeVar);
    for (const char* opcode : kUnsupportedEvents)
      add(opcode, Scratch_Event_NotSupported);
    for (const char* opcode : kUnsupportedCommands)
      add(opcode, Scratch_NotSupported);
    return t;
  }();
  return table;
}

Handler LookedUp(const QString& opcode) {
  constexpr qsizetype kLongest = 64;  // longer than every opcode of the table
  // No key is this long, and the test also keeps the loop below inside the buffer.
  if (opcode.size() > kLongest)
    return Scratch_Unknown;
  char16_t folded[kLongest];
  for (qsizetype i = 0; i < opcode.size(); ++i) {
    const char16_t ch = opcode[i].unicode();
    // Only A to Z change: 'A' is 65 and becomes 97, 'a', while ':' stays. The table's opcodes must
    // therefore be plain ASCII.
    folded[i] = ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch;
  }
  const auto it = Handlers().find(std::u16string_view(folded, size_t(opcode.size())));
  // Never null, so Dispatch can call the result without a test.
  return it == Handlers().end() ? Scratch_Unknown : it->second;
}

// The handler of the current token's opcode. A short token's characters stay
// where they are, unchanged: its handler is remembered by where they are.
Handler HandlerOf() {
  struct Known {
    const QChar* chars = nullptr;
    qsizetype size = 0;
    Handler handler = nullptr;
  };
  // One entry per slot: two opcodes that share a slot replace each other, which costs a lookup but
  // gives no wrong handler.
  static Known known[64];
  const QString& opcode = Token::s;
  // Characters that do not last may give their place to others, so an address could not identify
  // them.
  if (!Token::Lasting() || opcode.isEmpty())
    return LookedUp(opcode);
  // Address 0x1230 shifts to 0x123, which is 291, and takes slot 35.
  Known& k = known[(reinterpret_cast<quintptr>(opcode.constData()) >> 4) & 63];
  if (k.chars != opcode.constData() || k.size != opcode.size())
    k = {opcode.constData(), opcode.size(), LookedUp(opcode)};
  return k.handler;
}

// A list of blocks, or a block as a list of one statement.
void NestedList() {
  Token::Want(QStringLiteral("["));
  JSON::Statements();
  Token::Want(QStringLiteral("]"));
}

// One statement at the current token.
void Dispatch() {
  if (Text::startsWith(Token::s, QStringLiteral("KOBRIX"))) {
    // In KOBRIX.output the point is at index 6, so the part asked for starts at 7. Without a point
    // the whole token is passed.
    const qsizetype point = Token::s.indexOf(u'.');
    Kobrix::KOBRIX_Statement(point < 0 ? Token::s : Token::Part(point + 1));
  } else if (Token::Is('[')) {
    NestedList();
  } else if (Text::same(Token::s, QStringLiteral("null"))) {
    CodeGen::Emit(QStringLiteral("; Do Nothing"));
    Token::GetWord();
  } else {
    HandlerOf()();
  }
}

}  // namespace

void Statement(const QString& name) {
  // The same test picks the matching Leave at the end; the two must stay in step.
  if (name.isEmpty())
    CodeGen::EnterSub(QStringLiteral("Statement"));
  else
    CodeGen::EnterStatement(name);
  // Inner statements run this too, so a caller cannot count on a temporary staying taken across a
  // nested Statement.
  TempVars::TempVar_Init();
  // Blocks hold statements in lists and, through their handlers, directly:
  // both recurse here, under the conversion's one nesting bound.
  if (CodeGen::EnterNesting())
    Dispatch();
  // Runs even when EnterNesting refused, so each enter has its leave.
  CodeGen::LeaveNesting();
  if (name.isEmpty())
    CodeGen::LeaveSub();
  else
    CodeGen::LeaveStatement();
}

void Scratch_Event_NotSupported() {
  if (!Converter_Options::flgSilentlyIgnoreUnsupportedScratchEvents)
    Token::Failed(QStringLiteral("Event not supported"), QString());
  Scratch_Ignore();
}

void Scratch_NotSupported() {
  if (!Converter_Options::flgSilentlyIgnoreUnsupportedScratchCommands)
    Token::Failed(Foreign::Foreign(QStringLiteral("Command not supported")), QString());
  Scratch_Ignore();
}

void Scratch_Unknown() {
  if (!Converter_Options::flgSilentlyIgnoreUnknownScratchCommands)
    Token::Failed(Foreign::Foreign(QStringLiteral("Unknown command")), QString());
  Scratch_Ignore();
}

void Scratch_Ignore() {
  // Written before the skip, while Token::w is still the word being ignored.
  CodeGen::Emit(QStringLiteral("; Ignored : ") + Token::w);
  SkipToBlockEnd();
}

// Stops on the bracket without reading it, so the reader that opened the block can still ask for
// it. An empty word, the end of the input, and an abort stop it too.
void SkipToBlockEnd() {
  while (!Token::Is(']') && !Token::w.isEmpty() && !Token::abort)
    JSON::JSON_Pair(QStringLiteral("?"));
}

}  // namespace Statement
