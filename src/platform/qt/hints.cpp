/*
 * Shows hints for controls by turning Qt events into calls on a state machine and carrying out
 * what it decides. observe() reports pointer, key and activation events to machine_, and the
 * HintDecisions that come back go through apply(), which works the one timer and the one hint
 * window. When the timer fires, that is reported to the machine in turn. The machine knows a
 * control only as a handle made from its QObject pointer, so a control's destruction must be
 * reported before the handle is used again.
 */
#include "hints.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

namespace breakeven {
namespace {

// A screen reader announces the hint window as Qt's own tool tips are announced: a tool tip whose
// name is its text.
class AccessibleHint : public QAccessibleWidget {
public:
    explicit AccessibleHint(HintWindow* hint) : QAccessibleWidget(hint, QAccessible::ToolTip) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const HintWindow*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* accessibleHintFactory(const QString& className, QObject* object) {
    // Qt asks with the class names of the object's own inheritance chain, so a match on this name
    // is what makes the static_cast valid.
    if (className == QLatin1StringView(HintWindow::staticMetaObject.className()))
        return new AccessibleHint(static_cast<HintWindow*>(object));
    return nullptr;
}

}  // namespace

HintWindow::HintWindow() : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
    setObjectName(QStringLiteral("hint"));
    // A hint containing < or & is shown as written and not read as rich text.
    setTextFormat(Qt::PlainText);
    // If showing the hint took activation, the WindowDeactivate it caused would come back through
    // observe() as deactivated().
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setMargin(2);
    setFont(QToolTip::font());
    QPalette colours = QToolTip::palette();
    // A label paints with the Window and WindowText roles, so the tool tip's colours are copied
    // into them.
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);
    setAutoFillBackground(true);
}

void HintWindow::showAt(const QString& text, QPoint pointer) {
    QScreen* screen = QGuiApplication::screenAt(pointer);
    // No screen contains a pointer that lies in a gap between monitors.
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();

    setText(text);
    // The window is reused, so the wrapping and fixed width of the previous hint must go before
    // the new text is measured.
    setWordWrap(false);
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    QSize size = sizeHint();
    // On a screen 1920 wide, a text of 300 stays on one line, while one of 2500 is wrapped at 1920
    // and takes the height that needs.
    if (size.width() > area.width()) {
        setWordWrap(true);
        size = QSize(area.width(), heightForWidth(area.width()));
    }
    setFixedSize(size);

    const Point place = placeHint({pointer.x(), pointer.y()}, {size.width(), size.height()},
                                  {area.x(), area.y(), area.width(), area.height()});
    move(place.x, place.y);
    show();
    raise();
}

namespace {

// The machine's handle of a control, and back.
HintControl handleOf(QObject* control) {
    return control;
}

QWidget* widgetOf(HintControl handle) {
    // The cast goes back to QObject, the type the handle was made from, and only then to QWidget.
    // A null handle gives nullptr.
    return qobject_cast<QWidget*>(const_cast<QObject*>(static_cast<const QObject*>(handle)));
}

}  // namespace

Hints::Hints() {
    QAccessible::installFactory(accessibleHintFactory);
    // Coarse timers may fire 5 % early; the delays are meant as stated.
    timer_.setTimerType(Qt::PreciseTimer);
    // One start gives one expiry; the next needs a new decision from the machine.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Only while the program is the active application: one of its windows is active.
        apply(machine_.timerExpired(QApplication::activeWindow() != nullptr));
    });
}

Hints::~Hints() {
    // The window has no parent to delete it; it may still be null if no hint was ever shown.
    delete window_;
    QAccessible::removeFactory(accessibleHintFactory);
}

HintWindow* Hints::visibleHint() const {
    return window_ && window_->isVisible() ? window_ : nullptr;
}

QWidget* Hints::hintedControl() const {
    return widgetOf(machine_.shownFor());
}

void Hints::hide() {
    apply(machine_.hide());
}

// The order matters: stopping comes before starting and hiding before showing, so that one
// decision can restart the timer or replace the hint without undoing itself.
void Hints::apply(const HintDecisions& decisions) {
    if (decisions.stopTimer) timer_.stop();
    if (decisions.hide && window_) window_->hide();
    if (decisions.show) {
        if (!window_) window_ = new HintWindow;
        const Point pointer = decisions.show->pointer;
        window_->showAt(QString::fromStdString(decisions.show->text), QPoint(pointer.x, pointer.y));
    }
    if (decisions.startTimer) timer_.start(*decisions.startTimer);
}

void Hints::controlDestroyed(QObject* control) {
    // By the time this signal arrives the widget part is already gone, so the pointer serves just
    // as a key.
    apply(machine_.forget(handleOf(control)));
}

void Hints::observe(QObject* receiver, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (!widget || widget == window_) return;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Moves with a button held, as in a drag, are not reported.
            if (mouse->buttons() != Qt::NoButton) return;
            // An empty hint is still passed on, so the machine learns that the pointer is over a
            // control without one. Moves repeat, hence the unique connection below.
            const QString hint = widget->toolTip();
            // The machine keeps the handle while the pointer rests or the hint shows.
            if (!hint.isEmpty())
                connect(widget, &QObject::destroyed, this, &Hints::controlDestroyed,
                        Qt::UniqueConnection);
            const QPoint pointer = mouse->globalPosition().toPoint();
            apply(machine_.pointerMoved(handleOf(widget), hint.toStdString(),
                                        {pointer.x(), pointer.y()}));
            return;
        }
        case QEvent::Leave: {
            auto* widget = qobject_cast<QWidget*>(receiver);
            // Child widgets also get Leave when the pointer passes between them; only leaving a
            // whole window counts.
            if (widget && widget->isWindow() && widget != window_) apply(machine_.pointerLeft());
            return;
        }
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // Receivers that are not widgets, such as a QWindow, are passed over.
            if (!qobject_cast<QWidget*>(receiver)) return;
            apply(machine_.keyOrButton());
            return;
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationDeactivate:
            apply(machine_.deactivated());
            return;
        default:
            return;
    }
}

}  // namespace breakeven
