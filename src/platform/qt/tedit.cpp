#include "tedit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleHints>
#include <limits>

#include "form/focusrules.h"
#include "form/pasterule.h"

namespace breakeven {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // QLineEdit would cut every text to 32767 characters without a word; nothing limits ours.
    setMaxLength(std::numeric_limits<int>::max());
    // Read-only boxes keep QLineEdit's own refusal of typing, pasting, cutting, deleting and
    // dropping; only the caret, which QLineEdit hides in that mode, is drawn here.
    connect(&caretBlink_, &QTimer::timeout, this, [this] {
        caretShown_ = !caretShown_;
        update();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, &TEdit::restartCaret);
    connect(this, &QLineEdit::selectionChanged, this, &TEdit::restartCaret);
    connect(this, &QLineEdit::textEdited, this, [this] {
        edited_ = true;
        if (!reshowing_) redo_.reset();  // an edit ends what could be redone
    });
    connect(this, &QLineEdit::textChanged, this, &TEdit::keepProgramText);
}

std::string TEdit::utf8Text() const {
    return wholeText().toStdString();
}

// QLineEdit would leave the caret at the end and scroll to it, hiding the start of a long figure
// (its sign, its first digits): a written text is read from its start.
void TEdit::setUtf8Text(std::string_view text) {
    undo_.reset();
    redo_.reset();
    showAround(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), 0);
}

QString TEdit::firstLine(const QString& text) {
    const std::u16string line =
        pastedLine(std::u16string_view(QStringView(text).utf16(), std::size_t(text.size())));
    return QString::fromUtf16(line.data(), qsizetype(line.size()));
}

void TEdit::pasteFirstLine(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (text.isEmpty() && !hasSelectedText()) return;
    insertWhole(firstLine(text));
}

namespace {

// QLineEdit leaves Ctrl+Home and Ctrl+End to the window; in a box of one line they go to its
// start and end as Home and End do (with Shift, selecting), as the system's boxes have it.
bool movedToAnEnd(QLineEdit& box, QKeyEvent* event) {
    const bool toStart = event == QKeySequence::MoveToStartOfDocument ||
                         event == QKeySequence::SelectStartOfDocument;
    const bool selecting =
        event == QKeySequence::SelectStartOfDocument || event == QKeySequence::SelectEndOfDocument;
    if (toStart) {
        box.home(selecting);
    } else if (selecting || event == QKeySequence::MoveToEndOfDocument) {
        box.end(selecting);
    }
    return toStart || selecting || event == QKeySequence::MoveToEndOfDocument;
}

}  // namespace

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste) {
        pasteFirstLine(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (wholeTextKey(event) || movedToAnEnd(*this, event)) {
        event->accept();
        return;
    }
    keepCaretAwayFromHiddenEnds();
    const QString held = text();
    const qsizetype caret = hiddenBefore_.size() + cursorPosition();
    const std::optional<qsizetype> far = farAnchor();
    QLineEdit::keyPressEvent(event);
    if (far && text() != held) {
        replaceFarSelection({hiddenBefore_ + held + hiddenAfter_, caret, *far}, *far, held.size());
    } else if (!followWordBeyondHeldPart(event, far)) {
        followHeldSelection(far, event->modifiers().testFlag(Qt::ShiftModifier));
    }
    offerWholeSelection();
}

QMenu* TEdit::createContextMenu() {
    QMenu* menu = createStandardContextMenu();
    // QLineEdit names its actions by their (translated) texts only, followed by the shortcut.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != pasteText) continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this,
                [this] { pasteFirstLine(QClipboard::Clipboard); });
    }
    rebindWholeTextActions(menu);
    return menu;
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The middle button pastes the X selection.
void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            pasteFirstLine(QClipboard::Selection);
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    offerWholeSelection();
}

void TEdit::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText() || event->source() == this) {
        QLineEdit::dropEvent(event);  // its own refusal, and moving text within the box
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    insertWhole(firstLine(event->mimeData()->text()));
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

// Qt's accessible interface of a line edit writes through setText() whatever the read-only
// flag, so a screen reader could change a result. While the window is being built (hidden) the
// form description's texts are taken as the program's own.
void TEdit::keepProgramText(const QString& text) {
    // QLineEdit tells an edit (textEdited, just before) from a text set whole by setText().
    const bool edited = std::exchange(edited_, false);
    if (reshowing_) {
        programText_ = text;
    } else if (isReadOnly() && isVisible()) {
        if (text == programText_) return;
        reshowing_ = true;  // what it held is put back, the rest was never gone
        setText(programText_);
        reshowing_ = false;
    } else {
        if (!edited) forgetHiddenText();
        programText_ = text;
    }
}

namespace {

FocusEntry entryOf(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            return FocusEntry::Keyboard;
        case Qt::ActiveWindowFocusReason:
            return FocusEntry::WindowActivation;
        case Qt::MouseFocusReason:
            return FocusEntry::Pointer;
        default:
            return FocusEntry::Other;
    }
}

}  // namespace

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (selectsAllOnEntry(entryOf(event->reason()))) selectWhole();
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
