/*
 * Walks a zip archive through libzip with a cursor, index_, and at most one open member, member_.
 * The two are independent: moving the cursor leaves the open member as it is, so openCurrentFile()
 * must follow a move before readCurrentFile() reads the new one. After a failed open archive_ is
 * null, the count is 0 and the moves report the end of the list.
 */
#include "platform/unzip.h"

#include <QFile>

#include <zip.h>

namespace platform {

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

UnZip::UnZip(const QString& path) {
  int error = 0;
  archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  lastError_ = archive_ ? 0 : (error ? error : ZIP_ER_OPEN);
}

UnZip::~UnZip() {
  closeCurrentFile();
  if (archive_) zip_discard(archive_);
}

quint64 UnZip::count() const {
  if (!archive_) return 0;
  const zip_int64_t n = zip_get_num_entries(archive_, 0);
  return n > 0 ? quint64(n) : 0;
}

void UnZip::goToFirstFile() {
  index_ = 0;
  lastError_ = index_ < count() ? 0 : kEndOfList;
}

void UnZip::goToNextFile() {
  // The index stops at count(): with 3 members it ends at 3, and further calls stay there.
  if (index_ < count()) ++index_;
  lastError_ = index_ < count() ? 0 : kEndOfList;
}

QString UnZip::fileName() const {
  if (!archive_ || index_ >= count()) return QString();
  const char* name = zip_get_name(archive_, index_, ZIP_FL_ENC_GUESS);
  return name ? QString::fromUtf8(name) : QString();
}

quint64 UnZip::uncompressedSize() const {
  zip_stat_t st;
  if (!archive_ || zip_stat_index(archive_, index_, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return 0;
  return st.size;
}

void UnZip::openCurrentFile() {
  closeCurrentFile();
  member_ = archive_ && index_ < count() ? zip_fopen_index(archive_, index_, 0) : nullptr;
  lastError_ = member_ ? 0 : (archive_ ? zip_error_code_zip(zip_get_error(archive_)) : ZIP_ER_INVAL);
  if (!member_ && lastError_ == 0) lastError_ = ZIP_ER_INTERNAL;
}

QByteArray UnZip::readCurrentFile(qint64 maxBytes) {
  QByteArray data;
  if (!member_) {
    lastError_ = ZIP_ER_INVAL;
    return data;
  }
  lastError_ = 0;
  while (data.size() < maxBytes) {
    // With maxBytes 100000, a full first pass takes 65536 bytes and the second asks for 34464.
    const qint64 want = qMin(kChunk, maxBytes - data.size());
    const qsizetype had = data.size();
    data.resize(had + want);
    const zip_int64_t got = zip_fread(member_, data.data() + had, zip_uint64_t(want));
    if (got < 0) {
      // Bytes of earlier chunks are kept, so a failed read can return data along with an error.
      data.resize(had);
      lastError_ = zip_error_code_zip(zip_file_get_error(member_));
      if (lastError_ == 0) lastError_ = ZIP_ER_READ;
      break;
    }
    data.resize(had + got);
    if (got == 0) break;
  }
  return data;
}

void UnZip::closeCurrentFile() {
  if (member_) zip_fclose(member_);
  member_ = nullptr;
}

}  // namespace platform
