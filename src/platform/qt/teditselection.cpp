// The selection of an edit box holding a text longer than QLineEdit holds (see tedit.h): QLineEdit
// selects within the part it holds, and an anchor beyond that part is kept here.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "tedit.h"

namespace breakeven {

qsizetype TEdit::heldAnchor() const {
    if (!hasSelectedText()) return cursorPosition();
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

qsizetype TEdit::standFor(qsizetype anchor) const {
    return anchor < hiddenBefore_.size() ? 0 : text().size();
}

// The anchor kept here holds only while QLineEdit still selects from its stand: whatever else
// QLineEdit did to its selection (a click, a key without Shift) replaced that selection.
std::optional<qsizetype> TEdit::farAnchor() const {
    if (!farAnchor_ || !hidesText() || !hasSelectedText()) return std::nullopt;
    if (heldAnchor() != standFor(*farAnchor_)) return std::nullopt;
    return farAnchor_;
}

TEdit::Range TEdit::selectedRange() const {
    const qsizetype offset = hiddenBefore_.size(), caret = offset + cursorPosition();
    const qsizetype anchor = farAnchor().value_or(offset + heldAnchor());
    return {std::min(anchor, caret), std::max(anchor, caret)};
}

QString TEdit::selectedWholeText() const {
    const auto [from, to] = selectedRange();
    return wholeText().sliced(from, to - from);
}

// As QLineEdit selects all: the caret at the end.
void TEdit::selectWhole() {
    if (!hidesText()) return selectAll();
    const QString whole = wholeText();
    showAround(whole, whole.size(), 0);
}

void TEdit::followHeldSelection(std::optional<qsizetype> far, bool extending) {
    if (far && !hasSelectedText() && cursorPosition() == standFor(*far)) {
        // QLineEdit's selection closed on its stand: extended, the selection now runs from the
        // far anchor to the held part's end; not, the caret goes to the selection's end it was
        // moved to, which is the far anchor, as a plain box collapses a selection.
        const qsizetype caret = hiddenBefore_.size() + cursorPosition();
        if (extending) {
            showAround(wholeText(), caret, *far);
        } else {
            showAround(wholeText(), *far);
        }
        return;
    }
    if (!farAnchor()) farAnchor_.reset();
    keepCaretAwayFromHiddenEnds();
}

void TEdit::replaceFarSelection(Snapshot before, qsizetype far, qsizetype heldSizeBefore) {
    const qsizetype offset = hiddenBefore_.size();
    const bool anchorBefore = far < offset;
    QString whole = anchorBefore ? hiddenBefore_.first(far) : hiddenBefore_;
    const qsizetype caret = whole.size() + cursorPosition();
    whole += text();
    whole += anchorBefore ? hiddenAfter_ : hiddenAfter_.sliced(far - offset - heldSizeBefore);
    undo_ = std::move(before);
    redo_.reset();
    showAround(whole, caret);
}

namespace {

// Where a word move from `edge` goes in `text`: forward to the next word's start (past the
// spaces after a word's end), back to the start of the word before, as QLineEdit moves.
qsizetype wordMoveFrom(const QString& text, qsizetype edge, bool forward) {
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    qsizetype at = edge;
    if (forward) {
        words.setPosition(at);
        if (!words.isAtBoundary()) at = words.toNextBoundary();
        while (at < text.size() && text[at].isSpace()) ++at;
        return at;
    }
    while (at > 0 && text[at - 1].isSpace()) --at;
    words.setPosition(at);
    if (words.isAtBoundary() && words.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
        return at;
    return std::max<qsizetype>(words.toPreviousBoundary(), 0);
}

}  // namespace

bool TEdit::followWordBeyondHeldPart(QKeyEvent* event, std::optional<qsizetype> far) {
    const bool selecting =
        event == QKeySequence::SelectNextWord || event == QKeySequence::SelectPreviousWord;
    const bool forward =
        event == QKeySequence::MoveToNextWord || event == QKeySequence::SelectNextWord;
    if (!selecting && !forward && event != QKeySequence::MoveToPreviousWord) return false;
    const bool stopped = forward ? cursorPosition() == text().size() && !hiddenAfter_.isEmpty()
                                 : cursorPosition() == 0 && !hiddenBefore_.isEmpty();
    if (!stopped) return false;
    const qsizetype offset = hiddenBefore_.size();
    const qsizetype anchor = selecting ? far.value_or(offset + heldAnchor()) : -1;
    const QString whole = wholeText();
    showAround(whole, wordMoveFrom(whole, offset + cursorPosition(), forward), anchor);
    return true;
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    // A click with Shift extends the selection from its anchor; any other starts anew.
    const bool extending = event->modifiers().testFlag(Qt::ShiftModifier);
    const std::optional<qsizetype> far = extending ? farAnchor() : std::nullopt;
    QLineEdit::mousePressEvent(event);
    // A triple click selects all that QLineEdit holds: it means all of the text.
    if (!far && hidesText() && hasSelectedText() && selectionLength() == text().size())
        return selectWhole();
    followHeldSelection(far, extending);
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<qsizetype> far = farAnchor();
    QLineEdit::mouseMoveEvent(event);
    if (event->buttons().testFlag(Qt::LeftButton)) followHeldSelection(far, true);
}

// A double click selects the word under the pointer; QLineEdit finds its ends in the held part.
void TEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    const bool onFromStart = hasSelectedText() && selectionStart() == 0;
    const bool onToEnd = hasSelectedText() && selectionEnd() == text().size();
    if ((onFromStart && !hiddenBefore_.isEmpty()) || (onToEnd && !hiddenAfter_.isEmpty())) {
        const QString whole = wholeText();
        const qsizetype offset = hiddenBefore_.size();
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, whole);
        const auto wordEnd = [&](qsizetype at, bool forward) {
            words.setPosition(at);
            if (words.isAtBoundary()) return at;
            return forward ? words.toNextBoundary() : words.toPreviousBoundary();
        };
        const qsizetype from = wordEnd(offset + selectionStart(), false);
        showAround(whole, wordEnd(offset + selectionEnd(), true), from);
        return;
    }
    followHeldSelection(std::nullopt, false);
}

}  // namespace breakeven
