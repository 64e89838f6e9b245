/*
 * Answers dialogs from queues, recording each request before it takes the front answer.
 * Constructors install the object and destructors pass null, so an outer scripted object is not
 * reinstated when a nested one ends.
 */
#include "platform/testing/scripteddialogs.h"

namespace platform::testing {

ScriptedMessageDialogs::ScriptedMessageDialogs() { setMessageDialogs(this); }
ScriptedMessageDialogs::~ScriptedMessageDialogs() { setMessageDialogs(nullptr); }

MessageButton ScriptedMessageDialogs::showModal(const MessageRequest& request) {
  shown.push_back(request);
  // A default of None is returned as it is.
  if (answers.empty())
    return request.defaultButton;
  MessageButton b = answers.front();
  answers.pop_front();
  return b;
}

ScriptedFileDialogs::ScriptedFileDialogs() { setFileDialogs(this); }
ScriptedFileDialogs::~ScriptedFileDialogs() { setFileDialogs(nullptr); }

QString ScriptedFileDialogs::openFile(const OpenFileRequest& request) {
  shown.push_back(request);
  if (answers.empty())
    return QString();
  QString path = answers.front();
  answers.pop_front();
  return path;
}

}  // namespace platform::testing
