// Message boxes: the icon and button set of a flags number, and the code of the button.
#include "foundations/foreign.h"

#include "foundations/vantu.h"
#include "platform/messagedialogs.h"

namespace Foreign {
namespace {

using platform::MessageButton;
using platform::MessageIcon;

// An empty caption marks a button the box doesn't have. The 0 beside it is only a filler, since
// Ask_MsgBox answers 2 for such a button.
struct ButtonSet {
  const char* action;
  int actionCode;
  const char* alternate;
  int alternateCode;
  const char* cancel;
  int cancelCode;
  MessageButton byDefault;
  MessageButton byEscape;
};

// The low three bits of flags pick the row. In the two-button sets the second button sits in the
// cancel slot, so with flags 4 a click on "No" arrives as Cancel and returns 7.
const ButtonSet& buttonSet(qint32 flags) {
  static const ButtonSet sets[8] = {
      {"OK", 1, "", 0, "", 0, MessageButton::Action, MessageButton::Action},
      {"OK", 1, "", 0, "Cancel", 2, MessageButton::Action, MessageButton::Cancel},
      {"Abort", 3, "Retry", 4, "Ignore", 5, MessageButton::Cancel, MessageButton::Cancel},
      {"Yes", 6, "No", 7, "Cancel", 2, MessageButton::Action, MessageButton::Cancel},
      {"Yes", 6, "", 0, "No", 7, MessageButton::Action, MessageButton::None},
      {"Retry", 4, "", 0, "Cancel", 2, MessageButton::Action, MessageButton::Cancel},
      {"OK", 1, "", 0, "", 0, MessageButton::Action, MessageButton::None},
      {"OK", 1, "", 0, "", 0, MessageButton::Action, MessageButton::None},
  };
  // The mask keeps the index within the eight rows for any flags, negative ones included: 71 (64 +
  // 7) gives row 7.
  return sets[flags & 7];
}

MessageIcon icon(qint32 flags) {
  // Only a single icon bit matches a case; a mix such as 80 (64 + 16) falls to None.
  switch (flags & 112) {
  case 16: return MessageIcon::Stop;
  case 32: return MessageIcon::Question;
  case 48: return MessageIcon::Caution;
  case 64: return MessageIcon::Note;
  default: return MessageIcon::None;
  }
}

QString caption(const char* english) {
  return *english ? Foreign(QString::fromLatin1(english)) : QString();
}

}  // namespace

int Ask_MsgBox(const QString& message, const QString& explanation, qint32 flags,
               const QString& title) {
  const ButtonSet& set = buttonSet(flags);
  platform::MessageRequest r;
  r.title = title.isEmpty() ? Vantu::AppName() + QStringLiteral(" - ") + Vantu::AppDescription()
                            : title;
  r.message = message;
  r.explanation = explanation;
  r.icon = icon(flags);
  r.actionCaption = caption(set.action);
  r.alternateCaption = caption(set.alternate);
  r.cancelCaption = caption(set.cancel);
  r.defaultButton = set.byDefault;
  r.escapeButton = set.byEscape;
  switch (platform::messageDialogs().showModal(r)) {
  case MessageButton::Action: return set.actionCode;
  // A button the set lacks may still be answered; it counts as 2, not as the filler 0.
  case MessageButton::Alternate: return *set.alternate ? set.alternateCode : 2;
  case MessageButton::Cancel: return *set.cancel ? set.cancelCode : 2;
  case MessageButton::None: break;
  }
  return 2;
}

// The code of the pressed button is dropped. Icon 0 becomes 64, whose low bits are 0, so the box
// gets a lone OK; a caller's own icon value can also choose another button set.
void Say(const QString& message, const QString& explanation, qint32 icon, const QString& title) {
  QString shownTitle = title;
  QString shownExplanation = explanation;
  if (shownTitle.isEmpty() && !shownExplanation.isEmpty()) {
    shownTitle = shownExplanation;
    shownExplanation.clear();
  }
  Ask_MsgBox(message, shownExplanation, icon == 0 ? 64 : icon, shownTitle);
}

void Say(const QString& message, qint32 icon, const QString& title) {
  Say(message, QString(), icon, title);
}

}  // namespace Foreign
