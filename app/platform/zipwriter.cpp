/*
 * Collects the members in memory; close() then has libzip build the archive in a buffer source and
 * puts its bytes in the file's place. A member must be started with createFile() before write(),
 * which drops data while none is open.
 */
#include "platform/zipwriter.h"

#include <QSaveFile>

#include <zip.h>

#include <memory>

namespace platform {
namespace {

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// The archive is built in memory; libzip copies nothing it is not given.
bool addMember(zip_t* archive, const QString& name, const QByteArray& data) {
  // The last 0 leaves the bytes owned by the caller. libzip reads them only in zip_close(), so
  // they must stay alive and unchanged until then, as those in members_ do.
  zip_source_t* source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
  if (!source)
    return false;
  const zip_int64_t index =
      zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // zip_file_add() takes over the source only when it succeeds.
    zip_source_free(source);
    return false;
  }
  return zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) == 0;
}

QByteArray readAll(zip_source_t* source) {
  if (zip_source_open(source) != 0)
    return QByteArray();
  QByteArray bytes;
  char chunk[64 * 1024];
  zip_int64_t n;
  while ((n = zip_source_read(source, chunk, sizeof chunk)) > 0)
    bytes.append(chunk, qsizetype(n));
  zip_source_close(source);
  // A negative n is a read error: the partial bytes are dropped, and close() takes the empty
  // result as failure.
  return n < 0 ? QByteArray() : bytes;
}

}  // namespace

ZipWriter::ZipWriter(const QString& path) : path_(path) {}

void ZipWriter::createFile(const QString& name) {
  members_.append({name, QByteArray()});
  open_ = true;
}

void ZipWriter::write(const QByteArray& data) {
  if (open_)
    members_.last().data += data;
}

void ZipWriter::closeFile() { open_ = false; }

bool ZipWriter::close() {
  zip_error_t error;
  zip_error_init(&error);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  zip_error_fini(&error);
  if (!buffer)
    return false;
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr);
  if (!archive)
    return false;
  // Closing or discarding the archive drops its reference to the source; this extra one is what
  // buffer releases at the end.
  zip_source_keep(buffer.get());  // the bytes are read back after the archive is closed
  for (const Member& member : members_) {
    if (!addMember(archive, member.name, member.data)) {
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    // A failed zip_close() leaves the archive allocated, so it still has to be discarded.
    zip_discard(archive);
    return false;
  }
  const QByteArray bytes = readAll(buffer.get());
  if (bytes.isEmpty())
    return false;
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    return false;
  return file.commit();
}

}  // namespace platform
