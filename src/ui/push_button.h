// A Qt button that Enter presses when it has the focus, as on the system the windows were laid out
// for.
#pragma once

#include <QKeyEvent>
#include <QPushButton>

namespace logwer {

// A button that Enter presses when it has the focus, as Space does: the system the windows were
// laid out for presses the focused button on Enter, where Qt does so only inside a dialog. A key
// held down presses it once.
class TPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
      QPushButton::keyPressEvent(event);
      return;
    }
    if (!event->isAutoRepeat()) {
      click();
    }
  }
};

}  // namespace logwer
