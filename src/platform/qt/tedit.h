// A single-line edit box. Differences from QLineEdit: entering it by the keyboard or by window
// activation selects the whole text (a mouse click only places the caret), Ctrl+Home and Ctrl+End
// go to the text's start and end as Home and End do (selecting with Shift), and a read-only box
// still shows its caret, so the user can see where selecting starts. A read-only box also refuses
// the writes that assistive technologies make behind QLineEdit's back. A text the program writes
// is shown from its start; the box takes texts of any length, and of what is pasted or dropped
// into it what the paste rule of every backend takes (form/pasterule.h).
//
// A text longer than any screen can show (shownLength characters: more than a screen's width in
// pixels) is kept whole here, and QLineEdit holds only that many characters of it around the
// caret, moved along as the caret comes near their ends. Qt lays out and keeps undo steps for the
// characters it holds, one step for each of them, so a pasted megabyte would take seconds and
// hundreds of megabytes; here a paste of any length is one step, the whole text before it. A
// selection reaches as far into the whole text as the user takes it (Shift with the arrows, Home
// and End, the word moves, select all, the mouse): its anchor is kept here when it lies beyond
// the held part, where QLineEdit selects from the held part's nearer end. Copy, cut, typing over
// it, Home and End, undo and redo act on the whole text.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QTimer>
#include <optional>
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

    static constexpr qsizetype shownLength = 1 << 14;
    // All of the text; text() is the part that QLineEdit holds.
    QString wholeText() const;
    // Undo and redo of the whole text: QLineEdit's own steps first, then the long ones.
    void undoEdit();
    void redoEdit();

    // The menu the box shows on a right click: QLineEdit's own, its Paste taking the first line.
    QMenu* createContextMenu();

    // The part of a pasted text that a single line takes, by the paste rule of every backend
    // (form/pasterule.h): everything before the first line break, a NUL shown as U+FFFD.
    static QString firstLine(const QString& text);

    // Whether the read-only caret is in its visible phase (always false for editable boxes,
    // whose caret QLineEdit draws).
    bool readOnlyCaretShown() const { return caretShown_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A whole text with its caret and selection, which undo and redo bring back as QLineEdit does.
    struct Snapshot {
        QString text;
        qsizetype caret = 0;
        qsizetype anchor = -1;  // none when nothing was selected
    };
    struct Range {
        qsizetype from = 0, to = 0;
    };

    void restartCaret();
    void pasteFirstLine(QClipboard::Mode mode);

    // Replaces the selection (or inserts at the caret) in the whole text.
    void insertWhole(const QString& text);
    // Holds the part of `whole` around `caret` (positions in `whole`), selected from `anchor`.
    void showAround(const QString& whole, qsizetype caret, qsizetype anchor = -1);
    void keepCaretAwayFromHiddenEnds();
    // After the held part moved: the text scrolled as it was, `caretX` where the caret was drawn
    // and `first` the held position then nearest to the box's left edge.
    void keepInView(int caretX, qsizetype first);
    // QLineEdit scrolled by moving the caret from `from` to `to` (held positions), then back.
    void scrollFrom(qsizetype from, qsizetype to);
    bool hidesText() const { return !hiddenBefore_.isEmpty() || !hiddenAfter_.isEmpty(); }
    Snapshot snapshot() const;

    // The selection in whole-text positions (from == to == the caret when nothing is selected).
    Range selectedRange() const;
    QString selectedWholeText() const;
    // The selection's anchor when it lies beyond the held part and QLineEdit still selects from
    // the held part's end nearer to it; nothing when the anchor is QLineEdit's own.
    std::optional<qsizetype> farAnchor() const;
    qsizetype heldAnchor() const;
    // Where QLineEdit's selection starts for an anchor beyond the held part: its nearer end.
    qsizetype standFor(qsizetype anchor) const;
    void selectWhole();
    // After QLineEdit has handled a key or the mouse: its selection, taken into the whole text.
    // `far` is the far anchor before; `extending` when the event extended the selection.
    void followHeldSelection(std::optional<qsizetype> far, bool extending);
    // After QLineEdit has typed over a selection reaching beyond what it held: the same edit of
    // the whole text, as one step back to `before`.
    void replaceFarSelection(Snapshot before, qsizetype far, qsizetype heldSizeBefore);
    // After QLineEdit's word move `event` stopped at an end of the held part with more text
    // beyond it: the move taken on to where the word ends in the whole text; false for any other.
    // `far` is the far anchor before the move.
    bool followWordBeyondHeldPart(QKeyEvent* event, std::optional<qsizetype> far);

    // Keys that act on the whole text; true when `event` was one.
    bool wholeTextKey(QKeyEvent* event);
    void rebindWholeTextActions(QMenu* menu);
    // After setText(): what it set is the whole text.
    void forgetHiddenText();
    // QLineEdit offers what it holds of a selection as the X selection: all of it is offered.
    void offerWholeSelection();

    void keepProgramText(const QString& text);

    QTimer caretBlink_;
    bool caretShown_ = false;
    QString programText_;  // what the program last wrote: the only text a read-only box takes
    QString hiddenBefore_, hiddenAfter_;   // the whole text's parts before and after text()
    std::optional<Snapshot> undo_, redo_;  // the long steps, under QLineEdit's own
    std::optional<qsizetype> farAnchor_;   // see farAnchor()
    bool reshowing_ = false;
    bool edited_ = false;
};

}  // namespace breakeven
