/*
 * Shows a MessageRequest as a modal QMessageBox and turns the clicked button back into a
 * MessageButton. Captions become buttons first, because the default and escape roles are then
 * resolved to those button pointers before exec() runs. Afterwards the clicked pointer is compared
 * with the same three.
 */
#include "platform/qtmessagedialogs.h"

#include "platform/messagedialogs.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

// QMessageBox picks an escape button by itself when given none; ours must honour
// "no escape button" exactly, so the escape key is filtered here. Closed any other way
// the box reports no button.
class Box : public QMessageBox {
public:
  QAbstractButton* escape = nullptr;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      // The event is accepted even with no escape button, so the base class never sees the key and
      // the box stays open.
      if (escape)
        escape->click();
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    // Ends exec() with no clicked button, which showModal reports as None. The base handler is
    // bypassed because it would ignore the close or report an escape button it detected itself.
    done(0);
    event->accept();
  }
};

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
  case MessageIcon::Note: return QMessageBox::Information;
  case MessageIcon::Caution: return QMessageBox::Warning;
  case MessageIcon::Stop: return QMessageBox::Critical;
  case MessageIcon::Question: return QMessageBox::Question;
  case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

class QtMessageDialogs : public MessageDialogs {
public:
  MessageButton showModal(const MessageRequest& r) override {
    Box box;
    box.setWindowTitle(r.title);
    box.setText(r.message);
    box.setInformativeText(r.explanation);
    box.setIcon(qtIcon(r.icon));
    QPushButton* action = add(box, r.actionCaption, QMessageBox::AcceptRole);
    QPushButton* alternate = add(box, r.alternateCaption, QMessageBox::ActionRole);
    QPushButton* cancel = add(box, r.cancelCaption, QMessageBox::RejectRole);
    auto pick = [&](MessageButton b) -> QPushButton* {
      switch (b) {
      case MessageButton::Action: return action;
      case MessageButton::Alternate: return alternate;
      case MessageButton::Cancel: return cancel;
      case MessageButton::None: break;
      }
      return nullptr;
    };
    if (QPushButton* d = pick(r.defaultButton))
      box.setDefaultButton(d);
    box.escape = pick(r.escapeButton);
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    // An absent button is null, and so is pressed after a plain close. Without the null test,
    // closing a box that has only an action button would match alternate and return Alternate.
    if (pressed && pressed == action) return MessageButton::Action;
    if (pressed && pressed == alternate) return MessageButton::Alternate;
    if (pressed && pressed == cancel) return MessageButton::Cancel;
    return MessageButton::None;
  }

private:
  static QPushButton* add(QMessageBox& box, const QString& caption, QMessageBox::ButtonRole role) {
    if (caption.isEmpty())
      return nullptr;
    return box.addButton(caption, role);
  }
};

}  // namespace

void useQtMessageDialogs() {
  // Static, so the registered pointer stays valid after this function returns.
  static QtMessageDialogs qtDialogs;
  setDefaultMessageDialogs(&qtDialogs);
}

}  // namespace platform
