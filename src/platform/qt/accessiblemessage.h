// What assistive technology reads of a message box's text: the message as the user copies it,
// without the marks that keep a user's text from reordering it on the screen. Offsets, the
// selection and the caret are counted in that text and placed in the view's laid-out one.
#pragma once

#include <QAccessibleWidget>
#include <QTextCursor>

#include "messagetext.h"

class QPlainTextEdit;

namespace breakeven {

class AccessibleMessageText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AccessibleMessageText(QPlainTextEdit* view, const MessageText& text);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QPlainTextEdit* view() const;
    // The view's cursor at `offset` of the message, and the message's offset of a view position.
    QTextCursor cursorAt(int offset) const;
    int offsetOf(int documentPosition) const;

    const MessageText& text_;
    const QString original_;
};

}  // namespace breakeven
