/*
 * Writes zip files through libzip, then alters header fields in place by searching the finished
 * file for header signatures. The patch functions therefore need an archive that is already
 * written and closed.
 */
#include "archive_builder.h"

#include <QFile>
#include <QtEndian>

#include <zip.h>

bool writeArchive(const QString& path, const QList<Member>& members) {
  QFile::remove(path);
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const Member& m : members) {
    // The last argument, 0, leaves the bytes owned by the member; libzip only points at them.
    zip_source_t* source = zip_source_buffer(archive, m.data.constData(), zip_uint64_t(m.data.size()), 0);
    const zip_int64_t index =
        source ? zip_file_add(archive, m.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // A successful zip_file_add takes over the source; after a failed one it is still ours to
      // free.
      if (source) zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    zip_set_file_compression(archive, zip_uint64_t(index), m.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  // The buffers must live until the archive is written.
  return zip_close(archive) == 0;
}

bool writeEmptyArchive(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Just the end-of-directory record: 4 signature bytes and 18 zeros, 22 in all, so every count in
  // it is 0.
  QByteArray end("PK\x05\x06", 4);
  end.append(18, '\0');
  return file.write(end) == end.size();
}

namespace {

// Rewrites a 32-bit field of every local header (signature PK\3\4) and every
// central header (PK\1\2) of the archive.
template <typename Change>
bool patchHeaders(const QString& path, qsizetype localOffset, qsizetype centralOffset, Change change) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
  QByteArray bytes = file.readAll();
  int patched = 0;
  auto patch = [&](const QByteArray& signature, qsizetype offset) {
    for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
      // A field that would run past the end of the file is left alone.
      if (at + offset + 4 > bytes.size()) break;
      uchar* field = reinterpret_cast<uchar*>(bytes.data() + at + offset);
      qToLittleEndian<quint32>(change(qFromLittleEndian<quint32>(field)), field);
      ++patched;
    }
  };
  patch(QByteArray("PK\x03\x04", 4), localOffset);
  patch(QByteArray("PK\x01\x02", 4), centralOffset);
  // Reading left the position at the end. The length is unchanged, so writing from the start
  // replaces every byte. Finding no header counts as failure.
  file.seek(0);
  return patched > 0 && file.write(bytes) == bytes.size();
}

}  // namespace

bool patchDeclaredSize(const QString& path, quint32 size) {
  return patchHeaders(path, 22, 24, [size](quint32) { return size; });
}

bool patchChecksum(const QString& path) {
  // The mask is not zero, so the result differs from any stored value, and a second call restores
  // it.
  return patchHeaders(path, 14, 16, [](quint32 crc) { return crc ^ 0x5a5a5a5aU; });
}
