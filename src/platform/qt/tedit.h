// A single-line edit box. Differences from QLineEdit: entering it by the keyboard or by window
// activation selects the whole text (a mouse click only places the caret), and a read-only box
// still shows its caret, so the user can see where selecting starts. A read-only box also refuses
// the writes that assistive technologies make behind QLineEdit's back.
#pragma once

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

    // Whether the read-only caret is in its visible phase (always false for editable boxes,
    // whose caret QLineEdit draws).
    bool readOnlyCaretShown() const { return caretShown_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void restartCaret();

    void keepProgramText(const QString& text);

    QTimer caretBlink_;
    bool caretShown_ = false;
    QString programText_;  // what the program last wrote: the only text a read-only box takes
};

}  // namespace breakeven
