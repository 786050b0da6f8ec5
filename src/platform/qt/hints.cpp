#include "hints.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

namespace breakeven {
namespace {

QString hintOf(const QWidget* widget) {
    return widget ? widget->toolTip() : QString();
}

}  // namespace

HintWindow::HintWindow() : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
    setObjectName(QStringLiteral("hint"));
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setMargin(2);
    setFont(QToolTip::font());
    QPalette colours = QToolTip::palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    setAutoFillBackground(true);
}

void HintWindow::showAt(const QString& text, QPoint pointer) {
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();

    setText(text);
    setWordWrap(false);
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    QSize size = sizeHint();
    if (size.width() > area.width()) {
        setWordWrap(true);
        size = QSize(area.width(), heightForWidth(area.width()));
    }
    setFixedSize(size);

    QPoint place(pointer.x(), pointer.y() + Hints::pointerHeight);
    if (place.x() + size.width() > area.right() + 1) place.setX(area.right() + 1 - size.width());
    if (place.y() + size.height() > area.bottom() + 1) place.setY(pointer.y() - size.height());
    place.setX(qMax(place.x(), area.left()));
    place.setY(qMax(place.y(), area.top()));
    move(place);
    show();
    raise();
}

Hints::Hints() {
    // Coarse timers may fire 5 % early; the delays are meant as stated.
    restTimer_.setTimerType(Qt::PreciseTimer);
    hideTimer_.setTimerType(Qt::PreciseTimer);
    restTimer_.setSingleShot(true);
    restTimer_.setInterval(pause);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(hidePause);
    connect(&restTimer_, &QTimer::timeout, this, [this] {
        // Only while the program is the active application: one of its windows is active.
        if (restingOn_ && QApplication::activeWindow()) {
            show(restingOn_, restPos_);
        }
    });
    connect(&hideTimer_, &QTimer::timeout, this, [this] {
        spent_ = shownFor_;
        hide();
    });
}

Hints::~Hints() {
    delete window_;
}

HintWindow* Hints::visibleHint() const {
    return window_ && window_->isVisible() ? window_ : nullptr;
}

void Hints::hide() {
    restTimer_.stop();
    hideTimer_.stop();
    restingOn_ = nullptr;
    shownFor_ = nullptr;
    if (window_) window_->hide();
}

void Hints::show(QWidget* control, QPoint globalPos) {
    restTimer_.stop();
    restingOn_ = nullptr;
    if (!window_) window_ = new HintWindow;
    window_->showAt(hintOf(control), globalPos);
    shownFor_ = control;
    spent_ = control;
    hideTimer_.start();
}

void Hints::pointerAt(QWidget* widget, QPoint globalPos) {
    if (hintOf(widget).isEmpty()) {
        spent_ = nullptr;
        hide();
        return;
    }
    if (visibleHint()) {
        if (widget != shownFor_) show(widget, globalPos);
        return;
    }
    if (widget == spent_) return;
    restingOn_ = widget;
    restPos_ = globalPos;
    restTimer_.start();
}

void Hints::observe(QObject* receiver, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (!widget || widget == window_) return;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() != Qt::NoButton) return;
            pointerAt(widget, mouse->globalPosition().toPoint());
            return;
        }
        case QEvent::Leave: {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (widget && widget->isWindow() && widget != window_) {
                spent_ = nullptr;
                hide();
            }
            return;
        }
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (!qobject_cast<QWidget*>(receiver)) return;
            if (restingOn_) spent_ = restingOn_;
            hide();
            return;
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationDeactivate:
            hide();
            return;
        default:
            return;
    }
}

}  // namespace breakeven
