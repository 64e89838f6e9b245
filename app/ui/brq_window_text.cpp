// Line ends, temporary files and device name characters for the files the compilers read.
#include "ui/brq_window.h"

#include "foundations/text.h"
#include "platform/tempfolder.h"

#include <QFile>
#include <QTemporaryFile>

QString BRQ_Window::CrossPlatformConvertWindowsToUnixCrLf(const QString& text) {
  return Text::unixLineEnds(text);
}

QFileInfo BRQ_Window::CrossPlatformFile(const QString& kind, const QString& name) {
  const QString folder = platform::privateTemporaryFolder();
  if (!Text::same(kind, QStringLiteral("temporary")) || folder.isEmpty())
    return QFileInfo();
  if (tmpFileName.isEmpty()) {
    // A unique name, then the file itself goes again: only its name is kept.
    QTemporaryFile unique(folder + QStringLiteral("/brq_XXXXXX"));
    if (unique.open())
      tmpFileName = QFileInfo(unique.fileName()).fileName();
  }
  return QFileInfo(folder + u'/' + tmpFileName + name);
}

bool BRQ_Window::AlphaNumeric(const QString& character) {
  if (character.size() != 1)
    return false;
  const QChar c = character[0];
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_' || c == u'-' || c == u'.';
}

bool BRQ_Window::CharIsAlphaNumeric(const QString& character, const QString& more) {
  return !character.isEmpty() &&
         Text::contains(QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz/\\-_.") + more,
                        character);
}
