#include "server/clienthandler.h"

#include "foundations/utility.h"
#include "platform/clientsocket.h"
#include "platform/cooperativethread.h"
#include "server/handle.h"

#include <QTimer>

#include <optional>

namespace {

// The body length of a Content-Length value: plain decimal digits, at most the limit.
std::optional<qsizetype> BodyLength(const QString& value) {
  qsizetype n = 0;
  for (const QChar c : value) {
    if (c < u'0' || c > u'9')
      return std::nullopt;
    n = n * 10 + (c.unicode() - u'0');
    if (n > ClientHandler::kMaxBody)
      return std::nullopt;
  }
  return n;
}

}  // namespace

ClientHandler::ClientHandler(platform::ClientSocket* socket, std::chrono::milliseconds idle,
                             std::chrono::milliseconds unfinished, QObject* parent)
    : QObject(parent), socket_(socket), idle_(idle), unfinished_(unfinished),
      deadline_(new QTimer(this)) {
  socket_->setParent(this);
  deadline_->setSingleShot(true);
  connect(deadline_, &QTimer::timeout, this, &ClientHandler::Close);
  sinceRequest_.start();
  Rearm();
  connect(socket_, &platform::ClientSocket::dataAvailable, this,
          &ClientHandler::Event_DataAvailable);
  connect(socket_, &platform::ClientSocket::error, this, &ClientHandler::Event_Error);
  connect(socket_, &platform::ClientSocket::closed, this, [this] {
    closed_ = true;
    deleteLater();
  });
}

void ClientHandler::Event_DataAvailable() {
  Serve();
  if (!closed_)
    Rearm();
}

// One request a pass, for as long as complete requests wait.
void ClientHandler::Serve() {
  while (!closed_) {
    if (!Utility::flgServerRunning)
      return Close();
    // No more than has come: Qt would make room for the whole bound each time.
    const auto look = [this] { return socket_->lookahead(qMin(socket_->available(), kMaxHead + 4)); };
    QByteArray buffer = look();
    // Empty lines before a request line are skipped.
    qsizetype blank = 0;
    while (blank < buffer.size() && (buffer[blank] == '\r' || buffer[blank] == '\n'))
      ++blank;
    if (blank > 0) {
      socket_->read(blank);
      buffer = look();
    }
    const qsizetype h = buffer.indexOf("\r\n\r\n");
    if (h < 0) {
      if (buffer.size() > kMaxHead + 3)
        Close();  // no head of at most kMaxHead bytes can end in what follows
      return;
    }
    if (h > kMaxHead)
      return Close();
    // With its line end, so that a request line alone still reads as one.
    const QString head = QString::fromLatin1(buffer.constData(), h + 2);
    const QString length = Utility::GetHeader(head, QStringLiteral("Content-Length"));
    qsizetype n = 0;
    if (!length.isEmpty()) {
      const std::optional<qsizetype> body = BodyLength(length);
      if (!body)
        return Close();
      n = *body;
      if (h + 4 + n > socket_->available())
        return;  // taken up again when the rest of the body has come
    }
    socket_->read(h + 4 + n);  // the body is dropped: no command reads one
    sinceRequest_.restart();
    sinceUnfinished_.invalidate();

    QString replyHead, replyBody;
    Handle::Handle(this, head, replyHead, replyBody);
    if (!Utility::flgServerRunning)
      return Close();
    // One write of the whole reply: with Nagle's delay off, each write would be a
    // segment of its own.
    socket_->write(replyHead.toLatin1() + "\r\n" + replyBody.toLatin1());
    socket_->flush();
    platform::CooperativeThread::Yield();
  }
}

// The connection closes at the earlier of its two limits.
void ClientHandler::Rearm() {
  if (socket_->available() == 0)
    sinceUnfinished_.invalidate();
  else if (!sinceUnfinished_.isValid())
    sinceUnfinished_.start();
  qint64 left = idle_.count() - sinceRequest_.elapsed();
  if (sinceUnfinished_.isValid())
    left = qMin(left, unfinished_.count() - sinceUnfinished_.elapsed());
  deadline_->start(std::chrono::milliseconds(qMax<qint64>(0, left)));
}

qint64 ClientHandler::IdleMs() const {
  return closed_ || socket_->receiving() ? -1 : sinceRequest_.elapsed();
}

void ClientHandler::Close() {
  if (!closed_)
    socket_->close();
}
