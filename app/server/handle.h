#pragma once
// The hook between the HTTP layer and the dispatcher.
#include <QString>

class ClientHandler;

namespace Handle {

void Handle(ClientHandler* connection, const QString& request, QString& replyHead,
            QString& replyBody);

}  // namespace Handle
