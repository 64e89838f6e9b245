#include "platform/messagedialogs.h"

namespace platform {
namespace {

// Where no dialogs are set, as in a tool without widgets that has installed none, a
// request shows nothing and no button is pressed.
class NoDialogs : public MessageDialogs {
public:
  MessageButton showModal(const MessageRequest&) override { return MessageButton::None; }
};

NoDialogs noDialogs;
MessageDialogs* fallback = nullptr;
MessageDialogs* current = nullptr;

}  // namespace

MessageDialogs& messageDialogs() { return current ? *current : fallback ? *fallback : noDialogs; }
void setMessageDialogs(MessageDialogs* dialogs) { current = dialogs; }
void setDefaultMessageDialogs(MessageDialogs* dialogs) { fallback = dialogs; }

}  // namespace platform
