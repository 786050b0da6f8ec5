// The program's message boxes: the window's own message (no icon) and the error box (the stop
// icon). Modal, captioned with the application title, one OK button that is the default and the
// cancel button, centred on the screen. The text is plain, always: a user's "<b>" is shown as
// typed. It wraps at half the screen's width, within words where a word is longer; a text too
// long for the screen scrolls, by the keys that scroll a text (Page Up and Down, the arrows, Home
// and End) while the focus stays on OK. It can be selected and copied (Ctrl+C copies the whole
// message when nothing is selected); screen readers and copying get it without the isolation marks.
#pragma once

#include <QDialog>
#include <QString>

#include "messagetext.h"

class QPlainTextEdit;
class QPushButton;

namespace breakeven {

class MessageBox : public QDialog {
    Q_OBJECT
public:
    enum class Icon { none, error };

    // In an error box the text between the first and the last apostrophe is the user's.
    MessageBox(Icon icon, const QString& title, const QString& message, QWidget* parent = nullptr);
    // `userText`: the parts of the message that came from the user, isolated from the rest.
    MessageBox(Icon icon, const QString& title, const QString& message,
               const QList<TextSpan>& userText, QWidget* parent = nullptr);

    const QString& message() const { return message_; }
    Icon icon() const { return icon_; }
    QPushButton* okButton() const { return ok_; }
    // The button that Esc and the title bar's close button press.
    QPushButton* escapeButton() const { return ok_; }
    void reject() override;
    // The message as laid out in the box, isolation marks included.
    QPlainTextEdit* textView() const { return view_; }

    // The selected part of the message, or all of it, as the user copies it.
    QString copiedText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitText();

    Icon icon_;
    QString message_;
    MessageText text_;
    QPlainTextEdit* view_;
    QPushButton* ok_;
};

}  // namespace breakeven
