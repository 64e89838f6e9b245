#pragma once
// Writes a new zip archive in place of a file: members are added one at a time, each
// deflated at level 9 with no extra fields and no comment, and the archive has no
// comment. Nothing touches the file until close(), which writes the whole archive to a
// temporary file beside it and renames that over it, so a failed write leaves the file
// as it was.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

class ZipWriter {
public:
  explicit ZipWriter(const QString& path);

  // Starts a member; write() gives its content, closeFile() ends it.
  void createFile(const QString& name);
  void write(const QByteArray& data);
  void closeFile();
  // False when the archive could not be built or put in place.
  bool close();

private:
  struct Member {
    QString name;
    QByteArray data;
  };
  QString path_;
  QList<Member> members_;
  bool open_ = false;
};

}  // namespace platform
