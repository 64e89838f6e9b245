// Fuzz target: the input as the bytes received on one connection of the
// extension server, cut into requests and answered. The first byte sets the
// size of the pieces the rest arrives in, so that heads and bodies split
// anywhere.
#include "devicelink/comlink.h"
#include "devicestate/devicestate.h"
#include "foundations/app.h"
#include "foundations/utility.h"
#include "platform/clientsocket.h"
#include "platform/cooperativethread.h"
#include "qt_fuzz.h"
#include "server/clienthandler.h"

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <cstdint>

namespace {

// A connection in memory: what has arrived waits in a buffer; replies are dropped.
class MemorySocket : public platform::ClientSocket {
public:
  QByteArray received;
  bool open = true;

  qsizetype available() const override { return received.size(); }
  QByteArray lookahead(qsizetype max) const override { return received.left(max); }
  QByteArray read(qsizetype count) override {
    const QByteArray front = received.left(count);
    received.remove(0, front.size());
    return front;
  }
  void write(const QByteArray&) override {}
  void flush() override {}
  void close() override {
    if (!open)
      return;
    open = false;
    emit closed();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QtFuzzReady();
  if (size == 0)
    return 0;
  Utility::flgServerRunning = true;
  const size_t piece = 1 + data[0];
  auto* socket = new MemorySocket;
  new ClientHandler(socket, ClientHandler::kIdle, ClientHandler::kUnfinished);  // released with it
  for (size_t at = 1; at < size && socket->open; at += piece) {
    socket->received.append(reinterpret_cast<const char*>(data + at),
                            qsizetype(std::min(piece, size - at)));
    emit socket->dataAvailable();
  }
  socket->close();
  // The connection and the timed blocks its requests started end with the input,
  // and so do the single-shot timers those blocks left waiting in the dispatcher.
  qDeleteAll(QCoreApplication::instance()->findChildren<platform::CooperativeThread*>());
  qDeleteAll(QAbstractEventDispatcher::instance()->children());
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ComLink::Reset();
  HandleScratch::Reset();
  App::sBusy.clear();
  return 0;
}
