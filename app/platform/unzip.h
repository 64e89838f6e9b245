#pragma once
// Reads the members of a zip archive one at a time, in the order of its
// directory. Every operation leaves lastError() 0 on success and non-zero
// otherwise (a failed open, a move past the last member, a failed read).
#include <QByteArray>
#include <QString>

struct zip;
struct zip_file;

namespace platform {

class UnZip {
public:
  explicit UnZip(const QString& path);  // opens the archive for reading
  ~UnZip();
  UnZip(const UnZip&) = delete;
  UnZip& operator=(const UnZip&) = delete;

  static constexpr int kEndOfList = -100;

  int lastError() const { return lastError_; }
  quint64 count() const;

  void goToFirstFile();
  void goToNextFile();

  // The current member's full name as stored (folders included).
  QString fileName() const;
  quint64 uncompressedSize() const;  // as the directory declares it

  void openCurrentFile();
  // Up to maxBytes of the open member, fewer at its end; the buffer grows
  // with what is actually read, whatever size the directory declares.
  QByteArray readCurrentFile(qint64 maxBytes);
  void closeCurrentFile();

private:
  zip* archive_ = nullptr;
  zip_file* member_ = nullptr;
  quint64 index_ = 0;
  int lastError_ = 0;
};

}  // namespace platform
