// Records every message box that a piece of code opens and closes it as a user would, so that
// tests can drive code that waits in a modal loop.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

namespace breakeven::test {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    Qt::TextFormat format;
    QStringList buttons;
    bool okIsDefault;
    bool okIsEscape;
    QRect geometry;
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
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == handled_.data()) return;
        handled_ = box;
        SeenBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.format = box->textFormat();
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.okIsDefault = ok && box->defaultButton() == qobject_cast<QPushButton*>(ok);
        seen.okIsEscape = ok && box->escapeButton() == ok;
        seen.geometry = box->geometry();
        seen.modal = box->isModal();
        boxes_.push_back(seen);
        if (alsoInto_) alsoInto_->push_back(seen);
        QTest::keyClick(box, closeWith_ == CloseWith::Enter ? Qt::Key_Return : Qt::Key_Escape);
    }

    CloseWith closeWith_;
    std::vector<SeenBox>* alsoInto_;
    QTimer timer_;
    QPointer<QMessageBox> handled_;
    std::vector<SeenBox> boxes_;
};

}  // namespace breakeven::test
