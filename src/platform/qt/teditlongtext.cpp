// What an edit box keeps of a text longer than it holds in QLineEdit (see tedit.h).
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <initializer_list>

#include "tedit.h"

namespace breakeven {

QString TEdit::wholeText() const {
    if (!hidesText()) return text();
    return hiddenBefore_ + text() + hiddenAfter_;
}

TEdit::Snapshot TEdit::snapshot() const {
    const qsizetype offset = hiddenBefore_.size();
    const qsizetype anchor = hasSelectedText() ? farAnchor().value_or(offset + heldAnchor()) : -1;
    return {wholeText(), offset + cursorPosition(), anchor};
}

void TEdit::showAround(const QString& whole, qsizetype caret, qsizetype anchor) {
    qsizetype start = 0, length = whole.size();
    if (length > shownLength) {
        start = std::clamp<qsizetype>(caret - shownLength / 2, 0, whole.size() - shownLength);
        length = shownLength;
        // Neither end between the two halves of a surrogate pair.
        if (start > 0 && whole[start].isLowSurrogate()) --start, ++length;
        if (start + length < whole.size() && whole[start + length].isLowSurrogate()) ++length;
    }
    reshowing_ = true;
    hiddenBefore_ = whole.first(start);
    hiddenAfter_ = whole.sliced(start + length);
    setText(whole.sliced(start, length));
    const auto held = [&](qsizetype position) {
        return int(std::clamp<qsizetype>(position - start, 0, length));
    };
    if (anchor >= 0 && anchor != caret) {
        setSelection(held(anchor), held(caret) - held(anchor));
    } else {
        setCursorPosition(held(caret));
    }
    farAnchor_.reset();
    if (anchor >= 0 && anchor != caret && held(anchor) != anchor - start) farAnchor_ = anchor;
    reshowing_ = false;
}

// A quarter of the held part on either side of the caret: no key moves it further at once but
// the word moves, which stop at the held part's ends and then find more beyond them.
void TEdit::keepCaretAwayFromHiddenEnds() {
    if (!hidesText()) return;
    const qsizetype margin = shownLength / 4, caret = cursorPosition();
    const bool nearStart = !hiddenBefore_.isEmpty() && caret < margin;
    const bool nearEnd = !hiddenAfter_.isEmpty() && caret > text().size() - margin;
    if (!nearStart && !nearEnd) return;
    const qsizetype offset = hiddenBefore_.size();
    const int caretX = cursorRect().center().x();
    // The position nearest to the box's left edge, which may be a character left of it.
    const qsizetype shownFirst = offset + cursorPositionAt(contentsRect().topLeft());
    showAround(wholeText(), offset + caret, farAnchor().value_or(offset + heldAnchor()));
    if (isVisible()) keepInView(caretX, shownFirst - hiddenBefore_.size());
}

// The text held anew is drawn where the old was: a caret that was in the box stays where it was
// on the screen, one that went past an edge (a drag, before the box was drawn) goes to that edge,
// as QLineEdit scrolls.
void TEdit::keepInView(int caretX, qsizetype first) {
    const QRect box = contentsRect();
    const qsizetype caret = cursorPosition(), end = text().size();
    if (caretX < box.left() || caretX > box.right()) {
        scrollFrom(caretX < box.left() ? end : 0, caret);
        return;
    }
    for (first = std::clamp<qsizetype>(first, 0, caret); first <= caret && first < end;) {
        scrollFrom(end, first);
        if (cursorRect().center().x() <= caretX) return;
        first += text()[first].isHighSurrogate() ? 2 : 1;  // it was left of the edge
    }
}

// QLineEdit scrolls only as far as its caret needs, when it draws: the caret at `from`, drawn,
// then at `to`, drawn, leaves `to` at the edge on the side of `from`. The selection is put back.
void TEdit::scrollFrom(qsizetype from, qsizetype to) {
    const int caret = cursorPosition(), anchor = int(heldAnchor());
    setCursorPosition(int(from));
    repaint();
    setCursorPosition(int(to));
    repaint();
    if (anchor != caret) {
        setSelection(anchor, caret - anchor);
    } else {
        setCursorPosition(caret);
    }
}

void TEdit::forgetHiddenText() {
    hiddenBefore_.clear();
    hiddenAfter_.clear();
    undo_.reset();
    redo_.reset();
    farAnchor_.reset();
}

void TEdit::offerWholeSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (farAnchor() && clipboard->supportsSelection())
        clipboard->setText(selectedWholeText(), QClipboard::Selection);
}

void TEdit::insertWhole(const QString& inserted) {
    if (!hidesText() && text().size() - selectedText().size() + inserted.size() <= shownLength) {
        insert(inserted);  // QLineEdit's own step
        return;
    }
    Snapshot before = snapshot();
    QString whole = before.text;
    const auto [from, to] = selectedRange();
    whole.replace(from, to - from, inserted);
    undo_ = std::move(before);
    redo_.reset();
    showAround(whole, from + inserted.size());
}

void TEdit::undoEdit() {
    if (isUndoAvailable() || !undo_) {
        const bool restoring = std::exchange(reshowing_, true);  // not an edit of the user's
        undo();
        reshowing_ = restoring;
        return;
    }
    redo_ = snapshot();
    const Snapshot step = *std::exchange(undo_, std::nullopt);
    showAround(step.text, step.caret, step.anchor);
}

void TEdit::redoEdit() {
    if (isRedoAvailable() || !redo_) {
        const bool restoring = std::exchange(reshowing_, true);
        redo();
        reshowing_ = restoring;
        return;
    }
    undo_ = snapshot();
    const Snapshot step = *std::exchange(redo_, std::nullopt);
    showAround(step.text, step.caret, step.anchor);
}

bool TEdit::wholeTextKey(QKeyEvent* event) {
    if (!hidesText() && !undo_ && !redo_) return false;
    if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        if (isReadOnly()) return false;
        event == QKeySequence::Undo ? undoEdit() : redoEdit();
        return true;
    }
    if (!hidesText()) return false;
    if (event == QKeySequence::SelectAll) {
        selectWhole();
        return true;
    }
    if (farAnchor() && (event == QKeySequence::Copy || event == QKeySequence::Cut)) {
        const bool cut = event == QKeySequence::Cut;
        if (cut && isReadOnly()) return true;  // as QLineEdit, which does not copy then either
        QGuiApplication::clipboard()->setText(selectedWholeText());
        if (cut) insertWhole({});
        return true;
    }
    using Key = QKeySequence::StandardKey;
    const auto any = [event](std::initializer_list<Key> keys) {
        return std::any_of(keys.begin(), keys.end(), [event](Key key) { return event == key; });
    };
    const bool moveToStart =
        any({Key::MoveToStartOfLine, Key::MoveToStartOfBlock, Key::MoveToStartOfDocument});
    const bool moveToEnd =
        any({Key::MoveToEndOfLine, Key::MoveToEndOfBlock, Key::MoveToEndOfDocument});
    const bool selectToStart =
        any({Key::SelectStartOfLine, Key::SelectStartOfBlock, Key::SelectStartOfDocument});
    const bool selectToEnd =
        any({Key::SelectEndOfLine, Key::SelectEndOfBlock, Key::SelectEndOfDocument});
    if (!moveToStart && !moveToEnd && !selectToStart && !selectToEnd) return false;
    const QString whole = wholeText();
    const qsizetype caret = moveToStart || selectToStart ? 0 : whole.size();
    // Selecting keeps the anchor, or starts at the caret.
    qsizetype anchor = -1;
    if (selectToStart || selectToEnd) {
        const qsizetype offset = hiddenBefore_.size();
        anchor = farAnchor().value_or(offset + heldAnchor());
    }
    showAround(whole, caret, anchor);
    offerWholeSelection();
    return true;
}

// QLineEdit names its actions by their (translated) texts only, followed by the shortcut.
void TEdit::rebindWholeTextActions(QMenu* menu) {
    if (!hidesText() && !undo_ && !redo_) return;
    const auto named = [](QAction* action, const char* text) {
        return action->text().section(u'\t', 0, 0) ==
               QCoreApplication::translate("QLineEdit", text);
    };
    const auto rebind = [this](QAction* action, bool enabled, auto slot) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, slot);
        action->setEnabled(enabled);
    };
    const bool editable = !isReadOnly(), far = farAnchor().has_value();
    for (QAction* action : menu->actions()) {
        if (named(action, "&Undo")) {
            rebind(action, editable && (isUndoAvailable() || undo_), [this] { undoEdit(); });
        } else if (named(action, "&Redo")) {
            rebind(action, editable && (isRedoAvailable() || redo_), [this] { redoEdit(); });
        } else if (far && named(action, "&Copy")) {
            rebind(action, true,
                   [this] { QGuiApplication::clipboard()->setText(selectedWholeText()); });
        } else if (far && named(action, "Cu&t")) {
            rebind(action, editable, [this] {
                QGuiApplication::clipboard()->setText(selectedWholeText());
                insertWhole({});
            });
        } else if (far && named(action, "Delete")) {
            rebind(action, editable, [this] { insertWhole({}); });
        } else if (hidesText() && named(action, "Select All")) {
            const auto [from, to] = selectedRange();
            const qsizetype length = hiddenBefore_.size() + text().size() + hiddenAfter_.size();
            rebind(action, from > 0 || to < length, [this] { selectWhole(); });
        }
    }
}

}  // namespace breakeven
