#pragma once
// The dispatcher of the Scratch extension protocol: a request head in, the reply head and
// body out. It takes the command word and its arguments from the request path, updates
// the device state, queues packets for the chip and starts timed blocks; it never waits
// for the chip.
#include <QString>

class ClientHandler;

namespace HandleScratch {

// Both reply texts come in empty; the head gets the four head lines, each with CR LF.
void HandleScratch(ClientHandler* connection, const QString& request, QString& replyHead,
                   QString& replyBody);

}  // namespace HandleScratch
