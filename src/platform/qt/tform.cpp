/*
 * Builds a top-level window at run time from a stored description. loadFormResource finds the
 * resource and hands its bytes to loadForm, which parses them, creates the controls, gives them
 * the plan's places and fonts, and then connects buddies, tab order and clicks by looking controls
 * up by name. Handlers have to be bound before that. Once the window is shown, event repeats the
 * on-screen check until the frame's size is known.
 */
#include "tform.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>
#include <cmath>

#include "accessibleform.h"
#include "form/formmodel.h"
#include "form/scaling.h"
#include "form/windowplan.h"
#include "tapplication.h"
#include "tbutton.h"
#include "tedit.h"
#include "textmetrics.h"
#include "tlabel.h"

namespace breakeven {
namespace {

[[noreturn]] void fail(const QString& message) {
    throw EFormError(("Form description: " + message).toStdString());
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The parent owns the control returned. The object name set here is what component() later
// searches for. The text is set through each class's own setText, as QWidget has none.
QWidget* createControl(const ControlDescription& description, QWidget* parent) {
    QWidget* control = nullptr;
    switch (description.kind) {
        case ControlKind::Label:
            control = new TLabel(parent);
            break;
        case ControlKind::Edit: {
            auto* edit = new TEdit(parent);
            edit->setReadOnly(description.readOnly);
            edit->setText(fromUtf8(description.text));
            control = edit;
            break;
        }
        case ControlKind::Button:
            control = new TButton(parent);
            break;
    }
    if (auto* label = qobject_cast<TLabel*>(control)) label->setText(fromUtf8(description.text));
    if (auto* button = qobject_cast<TButton*>(control)) button->setText(fromUtf8(description.text));
    control->setObjectName(fromUtf8(description.name));
    control->setToolTip(fromUtf8(description.hint));
    return control;
}

// Qt places windows in device-independent pixels: scaled by each screen's factor from the screen's
// top-left corner, which stays where it is in the screen's own pixels.
QPoint fromScreenPixels(QPoint pixels) {
    QScreen* screen = QGuiApplication::primaryScreen();
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect area = s->geometry();
        // Only the size is scaled, not the corner: a screen at (1920, 0) of 1280 x 720 with factor
        // 1.5 covers 1920 x 1080 pixels from there. Pixel (2220, 150) on it becomes (1920 + 300 /
        // 1.5, 150 / 1.5) = (2120, 100). A point on no screen is scaled by the primary one.
        if (QRect(area.topLeft(), area.size() * s->devicePixelRatio()).contains(pixels)) {
            screen = s;
            break;
        }
    }
    if (!screen) return pixels;
    const QPoint origin = screen->geometry().topLeft();
    const qreal factor = screen->devicePixelRatio();
    return origin + QPoint(qRound((pixels.x() - origin.x()) / factor),
                           qRound((pixels.y() - origin.y()) / factor));
}

int screenDensity(const QWidget* window, QPoint position) {
    QScreen* screen = QGuiApplication::screenAt(position);
    // screenAt gives null for a position outside all screens.
    if (!screen) screen = window->screen();
    return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    announceFormsAsWindows();
}

void TForm::bindHandler(std::string_view name, Handler handler) {
    // Binding a name again replaces its handler.
    handlers_.insert_or_assign(std::string(name), std::move(handler));
}

void TForm::missingComponent(const char* name) {
    fail(QStringLiteral("no control named %1 of the expected kind").arg(QLatin1StringView(name)));
}

void TForm::loadFormResource(std::string_view unitName) {
    const QString path = QStringLiteral(":/%1.ui").arg(fromUtf8(unitName));
    // Read where it lies in the program's binary (it is stored uncompressed), not copied through
    // a file's buffers.
    const QResource resource(path);
    if (!resource.isValid()) fail(path + " not found");
    const QByteArray description = resource.uncompressedData();
    loadForm(description);
}

void TForm::loadForm(QByteArrayView bytes) {
    const FormDescription form =
        readFormDescription(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    // The click connections below dereference handlers_.find() unchecked, so every handler the
    // description names has to be bound by this point.
    requireBoundHandlers(form, [this](std::string_view name) { return handlers_.contains(name); });

    setObjectName(fromUtf8(form.name));
    setWindowTitle(fromUtf8(form.caption));
    // CustomizeWindowHint turns off the default title bar buttons, so minimize and maximize appear
    // only when their flags are added.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (form.maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);

    // The position comes first because the plan depends on the density of the screen it lies on.
    const QPoint position = fromScreenPixels(QPoint(form.position.x, form.position.y));
    const WindowPlan plan = planWindow(form, screenDensity(this, position), QtTextMetrics());
    setFont(fontOf(plan.windowFont));
    // The controls, in the order stored: later ones lie above earlier ones.
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        QWidget* control = createControl(form.controls[i], this);
        // Plan and description are paired by index, so the plan has to keep the description's
        // order.
        const PlannedControl& planned = plan.controls[i];
        // A control whose font equals the window's is left without one of its own and inherits it.
        if (planned.font != plan.windowFont) control->setFont(fontOf(planned.font));
        const Rect& r = planned.rect;
        control->setGeometry(r.x, r.y, r.width, r.height);
    }

    // A second pass, since a label may come before the box it names, and component() throws for a
    // control not yet created.
    for (const ControlDescription& c : form.controls) {
        if (c.buddy.empty()) continue;
        component<TLabel>(c.name.c_str())->setBuddy(component<QWidget>(c.buddy.c_str()));
    }

    QWidget* previous = nullptr;
    for (const std::string& name : form.tabOrder) {
        auto* stop = component<QWidget>(name.c_str());
        if (previous)
            setTabOrder(previous, stop);
        else
            stop->setFocus(Qt::OtherFocusReason);  // the first stop has the focus at the start
        previous = stop;
    }

    for (const ClickHandler& h : form.clickHandlers) {
        auto* button = component<TButton>(h.control.c_str());
        connect(button, &QAbstractButton::clicked, this,
                [run = handlers_.find(h.handler)->second, button] {
                    TApplication::runHandler([&] { run(button); });
                });
    }

    resize(plan.client.width, plan.client.height);
    // Fixes the size just set by resize, so this has to follow it.
    if (!form.resizable) setFixedSize(size());
    move(position);
    keepOnScreen();
}

bool TForm::event(QEvent* event) {
    const bool result = QWidget::event(event);
    // The window system adds the frame after the window is shown; until then check again.
    if (frameUnknown_ && isWindow() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Move)) {
        // Equal rectangles mean no frame has been added yet. The flag is updated before
        // keepOnScreen, whose move() can bring another Move event back into this method.
        frameUnknown_ = frameGeometry() == geometry();
        keepOnScreen();
    }
    return result;
}

void TForm::keepOnScreen() {
    const QRect frame = frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) screen = this->screen();
    const QRect free = screen->availableGeometry();
    const Point place = keptOnScreen({frame.x(), frame.y(), frame.width(), frame.height()},
                                     {free.x(), free.y(), free.width(), free.height()});
    // Frame coordinates are right here, as move() places a window by its frame. A window already
    // in place is not moved.
    if (QPoint(place.x, place.y) != frame.topLeft()) move(place.x, place.y);
}

}  // namespace breakeven
