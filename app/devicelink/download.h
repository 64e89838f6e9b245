#pragma once
// Programming the chip: the communicator program's own preprocessing, the choice of the
// target compiler for the chosen model, and the run whose outcome is shown to the user.
#include <QFileInfo>
#include <QString>

#include <optional>

namespace Download {

// The temporary source "brq_tmp.bas" written from the communicator program for the
// model, in the application's private temporary folder; nothing after a failure that
// has been reported.
std::optional<QFileInfo> PreProcess(const QFileInfo& source, const QString& model);
// Where PreProcess writes.
QString TemporarySourcePath();

// Runs the compiler for the model on the source and the port, and reports the outcome.
void Do_Download(const QString& title, const QString& sourcePath, const QString& portText,
                 const QString& model);

QString GetKobrixCompilerpath();             // the compiler folder; empty when missing
QString GetKobrixType(const QString& model);  // "KOBRIX-3W" gives "3w"
// The code after "kobrix" in the file name of the compiler to run for the model.
QString GetKobrixCompiler(const QString& compilerFolder, const QString& model);

}  // namespace Download
