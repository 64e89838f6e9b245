#pragma once
// Runs a program in the modal progress window and gives back what it printed (trimmed)
// and its exit status. The program is started with its arguments as a list: the option
// and the two file paths, each only when not empty.
#include <QString>
#include <QtGlobal>

namespace Utility {

void RunProgress(QString& output, qint32& exitCode, const QString& title, const QString& program,
                 const QString& option, const QString& firstFile, const QString& secondFile);

}  // namespace Utility
