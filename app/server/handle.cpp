/*
 * Forwards each request and both reply strings unchanged to the dispatcher, which fills in the
 * reply.
 */
#include "server/handle.h"

#include "server/handlescratch.h"

namespace Handle {

void Handle(ClientHandler* connection, const QString& request, QString& replyHead,
            QString& replyBody) {
  HandleScratch::HandleScratch(connection, request, replyHead, replyBody);
}

}  // namespace Handle
