#pragma once
// Builds zip archives for tests with libzip, and damages them the way a
// corrupt or hostile archive would be.
#include <QByteArray>
#include <QList>
#include <QString>

struct Member {
  QString name;
  QByteArray data;
  bool deflate = true;
};

// Writes the archive; false when libzip refused.
bool writeArchive(const QString& path, const QList<Member>& members);
// An archive whose directory lists no member at all.
bool writeEmptyArchive(const QString& path);

// Sets the uncompressed size that the local and central headers of every
// member declare.
bool patchDeclaredSize(const QString& path, quint32 size);
// Flips the stored checksum of every member.
bool patchChecksum(const QString& path);
