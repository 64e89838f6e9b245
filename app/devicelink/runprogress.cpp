/*
 * Runs an external program to its end behind a modal window and hands the outcome to the caller.
 * The window gets its title, program and arguments before exec(), which blocks until it closes.
 */
#include "devicelink/runprogress.h"

#include "devicelink/form_shell_progress.h"
#include "devicelink/linkwindow.h"
#include "foundations/linkcontrols.h"
#include "foundations/portlists.h"
#include "foundations/utility.h"

namespace Utility {

void RunProgress(QString& output, qint32& exitCode, const QString& title, const QString& program,
                 const QString& option, const QString& firstFile, const QString& secondFile) {
  CursorWait();
  QStringList arguments;
  for (const QString& word : {option, firstFile, secondFile})
    if (!word.isEmpty())
      arguments << word;

  Form_Shell_Progress* window = Form_Shell_Progress::Instance();
  if (LinkWindow* main = ComLink_Utility::GetLinkWindow()) {
    if (const auto group = main->grpConnectedModeOrigin())
      window->move(group->x() + 10, group->y() + 10);
  }
  window->setWindowTitle(title);
  window->ShellProgram = program;
  window->ShellArguments = arguments;
  window->exec();  // the window closes itself, and is gone, once the program has ended

  // The window no longer exists here, so the outcome is read from shared variables that outlive
  // it.
  exitCode = callbackErrorCode;
  output = TrimCrLf(callbackResult);
  CursorDefault();
}

}  // namespace Utility
