// A single-line edit box. Differences from QLineEdit: entering it by the keyboard or by window
// activation selects the whole text (a mouse click only places the caret), and a read-only box
// still shows its caret, so the user can see where selecting starts. A read-only box also refuses
// the writes that assistive technologies make behind QLineEdit's back. A text the program writes
// is shown from its start; the box takes texts of any length, and what is pasted or dropped into
// it ends at its first line break, as a single line should.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QTimer>
#include <string>
#include <string_view>

namespace breakeven {

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    // The text as UTF-8, for code that keeps Qt at arm's length.
    std::string utf8Text() const;
    void setUtf8Text(std::string_view text);

    // The menu the box shows on a right click: QLineEdit's own, its Paste taking the first line.
    QMenu* createContextMenu();

    // The part of a pasted text that a single line takes: everything before the first line break.
    static QString firstLine(const QString& text);

    // Whether the read-only caret is in its visible phase (always false for editable boxes,
    // whose caret QLineEdit draws).
    bool readOnlyCaretShown() const { return caretShown_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void restartCaret();
    void pasteFirstLine(QClipboard::Mode mode);

    void keepProgramText(const QString& text);

    QTimer caretBlink_;
    bool caretShown_ = false;
    QString programText_;  // what the program last wrote: the only text a read-only box takes
};

}  // namespace breakeven
