/*
 * Serves a read-only QPlainTextEdit's message to assistive technology through Qt's text interface.
 * Two coordinate systems meet here: callers count offsets in original_, while the view counts
 * positions in its laid-out document. cursorAt() turns an offset into a view cursor and offsetOf()
 * turns a view position back, both by way of text_, so the other methods must not mix the two.
 * Caret and selection are not stored here but read from and written to the view's own text cursor.
 */
#include "accessiblemessage.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace breakeven {

// `text` is kept by reference and must outlive this object; original_ is its own string.
AccessibleMessageText::AccessibleMessageText(QPlainTextEdit* view, const MessageText& text)
    : QAccessibleWidget(view, QAccessible::EditableText), text_(text), original_(text.original()) {}

void* AccessibleMessageText::interface_cast(QAccessible::InterfaceType type) {
    // The pointer leaves as void*, so it must already point at the text interface's base: with two
    // base classes, a plain `this` could be a different address.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleMessageText::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString AccessibleMessageText::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) return original_;
    return QAccessibleWidget::text(kind);
}

QPlainTextEdit* AccessibleMessageText::view() const {
    // The cast holds because the constructor accepts nothing but a QPlainTextEdit.
    return static_cast<QPlainTextEdit*>(widget());
}

QTextCursor AccessibleMessageText::cursorAt(int offset) const {
    const auto [paragraph, position] = text_.shownPosition(offset);
    const QTextBlock block = view()->document()->findBlockByNumber(int(paragraph));
    QTextCursor cursor(block);
    // A block's length counts its closing separator, so a paragraph of 5 characters has length 6
    // and a position of 9 is held to 5, its end.
    cursor.setPosition(block.position() + int(std::min<qsizetype>(position, block.length() - 1)));
    return cursor;
}

int AccessibleMessageText::offsetOf(int documentPosition) const {
    const QTextBlock block = view()->document()->findBlock(documentPosition);
    // Text is mapped by paragraph: position 15 in a block that starts at 12 is place 3 of that
    // block.
    return int(text_.originalOffset(block.blockNumber(), documentPosition - block.position()));
}

void AccessibleMessageText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // An index other than 0, or no selection, leaves the empty range 0 to 0 set above.
    const QTextCursor cursor = view()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection()) return;
    *startOffset = offsetOf(cursor.selectionStart());
    *endOffset = offsetOf(cursor.selectionEnd());
}

int AccessibleMessageText::selectionCount() const {
    return view()->textCursor().hasSelection() ? 1 : 0;
}

void AccessibleMessageText::addSelection(int startOffset, int endOffset) {
    // The view holds a single selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void AccessibleMessageText::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    QTextCursor cursor = view()->textCursor();
    // textCursor() returns a copy: the change shows only once it is set back.
    cursor.clearSelection();
    view()->setTextCursor(cursor);
}

void AccessibleMessageText::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    QTextCursor cursor = cursorAt(startOffset);
    // The anchor stays at the start offset and the caret ends at the end offset.
    cursor.setPosition(cursorAt(endOffset).position(), QTextCursor::KeepAnchor);
    view()->setTextCursor(cursor);
}

int AccessibleMessageText::cursorPosition() const {
    return offsetOf(view()->textCursor().position());
}

void AccessibleMessageText::setCursorPosition(int position) {
    view()->setTextCursor(cursorAt(position));
}

QString AccessibleMessageText::text(int startOffset, int endOffset) const {
    // The end is exclusive: 3 to 7 gives the four characters 3, 4, 5 and 6.
    return original_.mid(startOffset, endOffset - startOffset);
}

int AccessibleMessageText::characterCount() const {
    return int(original_.size());
}

// In screen coordinates, as Qt's own text interfaces give them.
QRect AccessibleMessageText::characterRect(int offset) const {
    // offsetAtPoint() relies on this empty rectangle when it tries an offset just before or past
    // the text.
    if (offset < 0 || offset >= characterCount()) return {};
    const QTextCursor cursor = cursorAt(offset);
    QRect rect = view()->cursorRect(cursor);
    QTextCursor next = cursor;
    next.movePosition(QTextCursor::NextCharacter);
    const QRect after = view()->cursorRect(next);
    // The character's right edge is where the caret after it stands, when that is on its line.
    rect.setWidth(after.top() == rect.top() && after.left() >= rect.left()
                      ? after.left() - rect.left()
                      : view()->fontMetrics().averageCharWidth());
    return QRect(view()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int AccessibleMessageText::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(local)) return -1;
    // The view finds the nearest place between two characters: the character under the point is
    // the one after it or, past its middle, the one before.
    const int offset = offsetOf(view()->cursorForPosition(local).position());
    // With characters 10 pixels wide, a point at 17 is nearest to place 2, at 20. Character 2 does
    // not contain it, but character 1, covering 10 to 19, does.
    for (int candidate : {offset, offset - 1, offset + 1}) {
        if (characterRect(candidate).contains(point)) return candidate;
    }
    return offset;
}

// The caret (which is not drawn) is left at the start of the substring, its end shown first so
// that as much of it as fits is in view.
void AccessibleMessageText::scrollToSubstring(int startIndex, int endIndex) {
    view()->setTextCursor(cursorAt(endIndex));
    view()->ensureCursorVisible();
    view()->setTextCursor(cursorAt(startIndex));
    view()->ensureCursorVisible();
}

// Plain text: no attributes anywhere.
QString AccessibleMessageText::attributes(int offset, int* startOffset, int* endOffset) const {
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace breakeven
