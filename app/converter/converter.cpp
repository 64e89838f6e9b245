#include "converter/converter.h"

#include "converter/codegen.h"
#include "converter/converter_options.h"
#include "converter/json.h"
#include "converter/kobrix.h"
#include "converter/loopvars.h"
#include "converter/menu_items.h"
#include "converter/output_buffer.h"
#include "converter/tempvars.h"
#include "converter/tokenizer.h"
#include "converter/vardefs.h"
#include "foundations/foreign.h"
#include "foundations/text.h"

#include <QByteArrayView>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace Converter {

namespace {

void ResetModules() {
  Converter_Options::Options_Init();
  Converter_Utility::Converter_Utility_Init();
  TempVars::TempVar_Init();
  LoopVars::LoopVar_Init();
  CodeGen::CodeGen_Init();
  VarDefs::VarDefs_Init();
  Kobrix::KOBRIX_Init();
  MenuItems::Menu_Init();
}

// Each model the saved menu lists must be the chosen one. The menu keeps its
// items joined by "|"; each item is one model name.
void CheckModel(const QString& model) {
  if (!MenuItems::menus.hasKey(QStringLiteral("kobrixType")))
    return;
  const QStringList names = MenuItems::menus.value(QStringLiteral("kobrixType")).split(u'|');
  for (const QString& item : names) {
    const QString name = item.trimmed();
    if (Text::startsWith(name, QStringLiteral("KOBRIX-")) && !Text::same(name, model))
      Token::Failed(Foreign::Foreign(QStringLiteral("Saved Scratch program is intended for %1"),
                                     {name}),
                    QString());
  }
}

// From the highest task index down, which decides which task gets which byte.
void ReserveBusyFlags() {
  if (!CodeGen::broadcastOnWaitUsed)
    return;
  CodeGen::broadcastTaskVar.resize(CodeGen::broadcastTaskMessage.size());
  for (qsizetype i = CodeGen::broadcastTaskMessage.size() - 1; i >= 0; --i)
    if (!CodeGen::broadcastTaskMessage[i].isEmpty())
      CodeGen::broadcastTaskVar[i] = LoopVars::LoopVarByte_Find(LoopVars::LOOPVAR_TSK);
}

void FinalChecks() {
  if (!Token::w.isEmpty())
    Token::Failed(Foreign::Foreign(QStringLiteral("Extraneous content at end of file")), QString());
  if (CodeGen::blockNumber == 0) {
    Token::Failed(Foreign::Foreign(QStringLiteral("Program does not contain any green flag blocks")),
                  QString());
  } else if (CodeGen::blockNumber == -1 && CodeGen::isW) {
    CodeGen::Block_Start_Single(false);
    CodeGen::Emit(QStringLiteral("; ") +
                  Foreign::Foreign(QStringLiteral("Dummy task to make program multi-tasking")));
    CodeGen::Block_End();
  }
  CodeGen::CheckTaskCount();
}

void InsertDisconnect() {
  QStringList& lines = Converter_Utility::basText;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (Text::same(lines[i], QStringLiteral("Start0:"))) {
      Converter_Utility::InsertLines(i + 1, {QStringLiteral("  Disconnect")});
      return;
    }
  }
}

}  // namespace

bool ConvertLines(QStringList& lines, const QByteArray& project, const QString& model,
                  const QString& header) {
  Kobrix::KOBRIX_KobrixType = model;
  lines.clear();
  ResetModules();
  Converter_Utility::Print(QStringLiteral("; ") + header);
  Converter_Utility::Print(QString());
  Converter_Utility::Print(QStringLiteral("#Kobrix ") + model.mid(7));

  JSON::JSON_Object(project, JSON::PARSE_VARIABLES | JSON::PARSE_MENUS | JSON::PARSE_BROADCASTS);
  CheckModel(model);
  if (MenuItems::menus.hasKey(QStringLiteral("serrxdPin")))
    Kobrix::KOBRIX_SerRxdPin = MenuItems::menus.value(QStringLiteral("serrxdPin"));
  VarDefs::VarDefs_CreateSymbols();
  ReserveBusyFlags();
  if (Token::abort) {
    Token::Forget();
    return false;
  }

  JSON::JSON_Object(project, JSON::PARSE_SCRIPTS);
  Token::Forget();  // the tokens are read twice, not kept for the next conversion
  CodeGen::Block_End();
  FinalChecks();
  if (!CodeGen::updateMotor.isEmpty())
    for (const char* motor : {"A", "B", "C", "D"})
      Kobrix::KOBRIX_UpdateMotor(QLatin1String(motor));
  Kobrix::KOBRIX_ClearMotorStates();
  if (Kobrix::KOBRIX_SerRxdFlag)
    InsertDisconnect();
  lines = Converter_Utility::basText;
  return !Token::abort;
}

bool Convert(QString& out, const QByteArray& project, const QString& model, const QString& header) {
  QStringList lines;
  const bool converted = ConvertLines(lines, project, model, header);
  // Joined by CR LF in one sweep, into a text of the joined size; read only, as
  // the lines are shared with the output buffer.
  const QStringList& all = lines;
  qsizetype size = all.isEmpty() ? 0 : 2 * (all.size() - 1);
  for (const QString& line : all)
    size += line.size();
  out = QString(size, Qt::Uninitialized);
  QChar* to = out.data();
  for (qsizetype i = 0; i < all.size(); ++i) {
    if (i > 0) {
      *to++ = u'\r';
      *to++ = u'\n';
    }
    to = std::copy(all[i].cbegin(), all[i].cend(), to);
  }
  return converted;
}

// Written line by line to the same bytes: an ASCII line without a CR is its own bytes; any
// other takes the round trip with the end that follows it (a line end is ASCII, so no
// other line changes a line's bytes).
QByteArray SavedText(const QStringList& lines) {
  QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
  qsizetype size = 2;
  for (const QString& line : lines) size += line.size() + 2;
  QByteArray out(utf8.requiredSpace(size), Qt::Uninitialized);
  char* end = out.data();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    char* const start = end;
    end = utf8.appendToBuffer(start, lines[i]);
    if (end - start == lines[i].size() && !std::memchr(start, '\r', size_t(end - start))) {
      *end++ = '\n';
      continue;
    }
    const QLatin1String next(i + 1 < lines.size() ? "\r\n" : "\n");
    const QByteArray bytes = Text::unixLineEnds(lines[i] + next).toUtf8();
    end = std::copy(bytes.cbegin(), bytes.cend(), start);
  }
  if (lines.isEmpty()) *end++ = '\n';
  *end++ = '\n';
  out.truncate(end - out.data());
  return out;
}

QByteArray WithPointSeparators(const QByteArray& project) {
  // Byte for byte: the text is not decoded, only the six ASCII bytes change.
  const auto separatorAt = [&project](qsizetype at) {
    const QByteArrayView rest = QByteArrayView(project).sliced(at);
    return rest.size() >= 6 && (rest[1] == 'u' || rest[1] == 'U') && rest.sliced(2, 3) == "001" &&
           (rest[5] == 'f' || rest[5] == 'F');
  };
  QByteArray out;
  char* to = nullptr;  // where the next bytes go once out is made, never longer than the text
  qsizetype from = 0;
  for (qsizetype at = project.indexOf('\\'); at >= 0; at = project.indexOf('\\', at + 1)) {
    if (!separatorAt(at))
      continue;
    if (!to)
      to = (out = QByteArray(project.size(), Qt::Uninitialized)).data();
    to = std::copy(project.constData() + from, project.constData() + at, to);
    *to++ = '.';
    from = at + 6;
    at += 5;
  }
  if (!to)
    return project;
  to = std::copy(project.constData() + from, project.constData() + project.size(), to);
  out.truncate(to - out.constData());
  return out;
}

}  // namespace Converter
