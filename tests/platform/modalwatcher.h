// Records every message box of the program's that a piece of code opens and closes it as a user
// would, so that tests can drive code that waits in a modal loop.
#pragma once

#include <QApplication>
#include <QMessageBox>  // its icons name those of the program's boxes
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <vector>

#include "messagebox.h"

namespace breakeven::test {

struct SeenBox {
    QString title;
    QString text;
    QString shown;  // the program's boxes: the text as laid out, isolation marks included
    // What is shown without the isolation marks around a user's text.
    QString shownWithoutIsolation() const {
        QString text = shown;
        return text.remove(QChar(0x2068)).remove(QChar(0x2069));
    }
    QMessageBox::Icon icon;
    QStringList buttons;
    bool okIsDefault;
    bool okIsEscape;
    QRect geometry;
    QRect frame;       // with the window manager's frame
    QRect screen;      // the free part of the box's screen
    qreal widestLine;  // of the text as laid out, against the width of its view
    int viewWidth;
    int lineCount;  // of the laid-out part of the text
    bool modal;
};

class ModalWatcher : public QObject {
public:
    enum class CloseWith { Enter, Escape };

    // `alsoInto` keeps a copy of what is seen beyond the watcher's life.
    explicit ModalWatcher(CloseWith closeWith = CloseWith::Enter,
                          std::vector<SeenBox>* alsoInto = nullptr)
        : closeWith_(closeWith), alsoInto_(alsoInto) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalWatcher::poll);
        timer_.start();
    }

    const std::vector<SeenBox>& boxes() const { return boxes_; }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == handled_.data()) return;
        if (auto* ours = qobject_cast<breakeven::MessageBox*>(modal)) record(ours);
    }

    void record(breakeven::MessageBox* box) {
        handled_ = box;
        SeenBox seen;
        seen.title = box->windowTitle();
        seen.text = box->message();
        seen.shown = box->textView()->toPlainText();
        seen.icon = box->icon() == breakeven::MessageBox::Icon::error ? QMessageBox::Critical
                                                                      : QMessageBox::NoIcon;
        for (QPushButton* button : box->findChildren<QPushButton*>())
            seen.buttons << button->text();
        seen.okIsDefault = box->okButton()->isDefault();
        seen.okIsEscape = box->escapeButton() == box->okButton();
        seen.geometry = box->geometry();
        seen.frame = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        seen.widestLine = 0;
        seen.lineCount = 0;
        for (QTextBlock block = box->textView()->document()->begin(); block.isValid();
             block = block.next()) {
            const QTextLayout* layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i)
                seen.widestLine = std::max(seen.widestLine, layout->lineAt(i).naturalTextWidth());
            seen.lineCount += layout->lineCount();
        }
        seen.viewWidth = box->textView()->viewport()->width();
        seen.modal = box->isModal();
        keep(seen, box);
    }

    void keep(const SeenBox& seen, QWidget* box) {
        boxes_.push_back(seen);
        if (alsoInto_) alsoInto_->push_back(seen);
        QTest::keyClick(box, closeWith_ == CloseWith::Enter ? Qt::Key_Return : Qt::Key_Escape);
    }

    CloseWith closeWith_;
    std::vector<SeenBox>* alsoInto_;
    QTimer timer_;
    QPointer<QWidget> handled_;
    std::vector<SeenBox> boxes_;
};

}  // namespace breakeven::test
