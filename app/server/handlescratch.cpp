/*
 * Splits the request's URL at its slashes, looks the command word up in a table and runs the
 * matching function, whose result becomes the reply body. The head is built last, because it needs
 * the body's length. Its status is 200 even for an unknown command or missing arguments, which are
 * reported through Utility::Display() and give an empty body.
 */
#include "server/handlescratch.h"

#include "foundations/linkcontrols.h"
#include "foundations/text.h"
#include "foundations/utility.h"
#include "server/commands.h"

namespace HandleScratch {
namespace {

struct Command {
  const char* word;
  int arguments;  // how many the command uses
  QString (*run)(Commands::Parts& parts);
};

// Tested in this order; the first word that matches wins.
const Command kCommands[] = {
    {"poll", 0, Commands::poll},
    {"reset_all", 0, Commands::reset_all},
    {"reset_master", 0, Commands::reset_master},
    {"setupSensor", 2, Commands::setupSensor},
    {"outputOnFor", 3, Commands::outputOnFor},
    {"outputOn", 1, Commands::outputOn},
    {"outputOff", 1, Commands::outputOff},
    {"outputToggle", 1, Commands::outputToggle},
    {"setServoPosition", 2, Commands::setServoPosition},
    {"playSound", 4, Commands::playSound},
    {"motorOnFor", 3, Commands::motorOnFor},
    {"motorOn", 1, Commands::motorOn},
    {"motorOff", 1, Commands::motorOff},
    {"setMotorDirection", 2, Commands::setMotorDirection},
    {"setupI2C", 1, Commands::setupI2C},
    {"eepromRead", 2, Commands::eepromRead},
    {"eepromWrite", 2, Commands::eepromWrite},
    {"lcdOutput", 3, Commands::lcdOutput},
    {"waitforIrIn", 2, Commands::waitforIrIn},
    {"waitforIrIn+1", 2, Commands::waitforIrIn1},
    {"crossdomain.xml", 0, Commands::crossdomain},
};

QString Dispatch(Commands::Parts& parts) {
  for (const Command& command : kCommands) {
    if (!Text::same(parts[1], QLatin1String(command.word)))
      continue;
    // The 2 stands for the text before the first slash and the command word: setServoPosition uses
    // 2 arguments and so needs 4 parts. Extra parts are accepted.
    if (parts.size() < command.arguments + 2) {
      Utility::Display(QStringLiteral("Missing arguments for ") + parts[1]);
      return QString();
    }
    return command.run(parts);
  }
  Utility::Display(QStringLiteral("Unknown command ") + parts[1]);
  return QString();
}

}  // namespace

void HandleScratch(ClientHandler*, const QString& request, QString& replyHead,
                   QString& replyBody) {
  Commands::Parts parts = Utility::GetUrl(request).split(u'/');
  if (parts.size() >= 2) {
    // Decoding comes after the split, so an encoded slash stays inside its argument instead of
    // starting a new part.
    for (qsizetype i = 1; i < parts.size(); ++i)
      if (parts[i].contains(u'%'))
        parts[i] = Utility::UrlDecode(parts[i]);
    replyBody = Dispatch(parts);
  }
  const QString crlf = QStringLiteral("\r\n");
  // The blank line that ends the head is left for the caller to add.
  replyHead += QStringLiteral("HTTP/1.1 200 OK") + crlf;
  replyHead += QStringLiteral("Content-Type: text/html; charset=ISO-8859-1") + crlf;
  // Counted in Latin-1, the encoding the body is sent in, so the length matches the bytes written.
  replyHead += QStringLiteral("Content-Length: ") + QString::number(replyBody.toLatin1().size()) + crlf;
  replyHead += QStringLiteral("Access-Control-Allow-Origin: *") + crlf;
}

}  // namespace HandleScratch
