#include "tedit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>

namespace breakeven {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Read-only boxes keep QLineEdit's own refusal of typing, pasting, cutting, deleting and
    // dropping; only the caret, which QLineEdit hides in that mode, is drawn here.
    connect(&caretBlink_, &QTimer::timeout, this, [this] {
        caretShown_ = !caretShown_;
        update();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, &TEdit::restartCaret);
    connect(this, &QLineEdit::selectionChanged, this, &TEdit::restartCaret);
    connect(this, &QLineEdit::textChanged, this, &TEdit::keepProgramText);
}

std::string TEdit::utf8Text() const {
    return text().toStdString();
}

void TEdit::setUtf8Text(std::string_view text) {
    programText_ = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    setText(programText_);
}

// Qt's accessible interface of a line edit writes through setText() whatever the read-only
// flag, so a screen reader could change a result. While the window is being built (hidden) the
// form description's texts are taken as the program's own.
void TEdit::keepProgramText(const QString& text) {
    if (!isReadOnly() || !isVisible()) {
        programText_ = text;
    } else if (text != programText_) {
        setText(programText_);
    }
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ActiveWindowFocusReason:
            selectAll();
            break;
        default:
            break;
    }
    restartCaret();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    caretBlink_.stop();
    caretShown_ = false;
    update();
}

void TEdit::restartCaret() {
    if (!isReadOnly() || !hasFocus()) {
        caretBlink_.stop();
        caretShown_ = false;
        return;
    }
    caretShown_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (flashTime > 0) {
        caretBlink_.start(flashTime / 2);
    } else {
        caretBlink_.stop();
    }
    update();
}

void TEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!caretShown_ || !isReadOnly()) return;
    const QRect caret = cursorRect();
    QPainter painter(this);
    // cursorRect() is wider than the caret; QLineEdit draws its caret at the middle column.
    const int x = caret.left() + caret.width() / 2;
    painter.fillRect(QRect(x, caret.top(), 1, caret.height()), palette().color(QPalette::Text));
}

}  // namespace breakeven
