/*
 * Clicks once per plain Enter press, however long the key is held; everything else goes to
 * QPushButton.
 */
#include "tbutton.h"

#include <QKeyEvent>

namespace breakeven {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter arrives with KeypadModifier set, so that flag is masked out.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace breakeven
