#pragma once
// A modal message dialog with three buttons (action, alternate action, cancel), as the
// application's message boxes use it. The real one is a QMessageBox; tests install a
// scripted one to see what would be shown and to choose the button pressed. This part
// needs no widgets, so that a tool on QtCore alone can show its messages its own way.
#include <QString>

namespace platform {

enum class MessageIcon { None, Note, Caution, Stop, Question };
enum class MessageButton { None, Action, Alternate, Cancel };

struct MessageRequest {
  QString title;
  QString message;
  QString explanation;
  MessageIcon icon = MessageIcon::None;
  // An empty caption hides its button.
  QString actionCaption;
  QString alternateCaption;
  QString cancelCaption;
  MessageButton defaultButton = MessageButton::Action;  // taken by the return key
  MessageButton escapeButton = MessageButton::None;     // taken by the escape key
};

class MessageDialogs {
public:
  virtual ~MessageDialogs() = default;
  // Shows the dialog modally; the button pressed, or None when it was closed otherwise.
  virtual MessageButton showModal(const MessageRequest& request) = 0;
};

// The dialogs in use: those a test or a tool has installed, else the default ones (the
// Qt ones once the application object is made; see qtmessagedialogs.h).
MessageDialogs& messageDialogs();
void setMessageDialogs(MessageDialogs* dialogs);  // nullptr restores the default ones
void setDefaultMessageDialogs(MessageDialogs* dialogs);

}  // namespace platform
