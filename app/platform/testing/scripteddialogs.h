#pragma once
// Test stand-ins for the message dialogs and the open dialog: each records what it was
// asked to show and answers from a script. Installed while the object lives.
#include "platform/filedialogs.h"
#include "platform/messagedialogs.h"

#include <deque>
#include <vector>

namespace platform::testing {

class ScriptedMessageDialogs : public MessageDialogs {
public:
  ScriptedMessageDialogs();
  ~ScriptedMessageDialogs() override;

  // Buttons to press, in order; when the script is used up the default button is pressed.
  std::deque<MessageButton> answers;
  std::vector<MessageRequest> shown;

  MessageButton showModal(const MessageRequest& request) override;
};

class ScriptedFileDialogs : public FileDialogs {
public:
  ScriptedFileDialogs();
  ~ScriptedFileDialogs() override;

  // Paths to return, in order; an empty path (or a used-up script) cancels.
  std::deque<QString> answers;
  std::vector<OpenFileRequest> shown;

  QString openFile(const OpenFileRequest& request) override;
};

}  // namespace platform::testing
