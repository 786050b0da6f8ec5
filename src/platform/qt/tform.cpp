#include "tform.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QScreen>
#include <cmath>

#include "formdescription.h"
#include "scaling.h"
#include "tapplication.h"
#include "tbutton.h"
#include "tedit.h"
#include "tlabel.h"

namespace breakeven {
namespace {

[[noreturn]] void fail(const QString& message) {
    throw EFormError(("Form description: " + message).toStdString());
}

QWidget* createControl(const FormWidget& description, QWidget* parent) {
    QWidget* control = nullptr;
    if (description.className == u"TEdit")
        control = new TEdit(parent);
    else if (description.className == u"TLabel")
        control = new TLabel(parent);
    else if (description.className == u"TButton")
        control = new TButton(parent);
    else
        fail("class " + description.className + " not found");
    control->setObjectName(description.name);
    return control;
}

void setStandardProperty(QObject* object, const FormProperty& property) {
    const QByteArray name = property.name.toLatin1();
    const int index = object->metaObject()->indexOfProperty(name.constData());
    // The stored type must be the property's own: no lenient conversions of damaged values.
    if (index < 0 ||
        object->metaObject()->property(index).metaType() != property.value.metaType() ||
        !object->setProperty(name.constData(), property.value)) {
        fail("property " + property.name + " of " + object->objectName() + " cannot be set");
    }
}

int intProperty(const FormProperty& property) {
    if (property.value.typeId() != QMetaType::Int)
        fail("property " + property.name + " needs a number");
    return property.value.toInt();
}

bool boolProperty(const FormProperty& property) {
    if (property.value.typeId() != QMetaType::Bool)
        fail("property " + property.name + " needs true or false");
    return property.value.toBool();
}

template <typename T>
T typedProperty(const FormProperty& property, const char* kind) {
    if (property.value.typeId() != qMetaTypeId<T>())
        fail("property " + property.name + " needs a " + kind);
    return property.value.value<T>();
}

int screenDensity(const QWidget* window, QPoint position) {
    QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen) screen = window->screen();
    return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::bindHandler(std::string_view name, Handler handler) {
    handlers_.insert_or_assign(std::string(name), std::move(handler));
}

void TForm::missingComponent(const char* name) {
    fail(QStringLiteral("no control named %1 of the expected kind").arg(QLatin1StringView(name)));
}

void TForm::loadFormResource(std::string_view unitName) {
    const QString path = QStringLiteral(":/%1.ui").arg(
        QString::fromUtf8(unitName.data(), qsizetype(unitName.size())));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(path + " not found");
    loadForm(file.readAll());
}

void TForm::loadForm(QByteArrayView bytes) {
    const FormDescription form = readFormDescription(bytes);
    const FormWidget& root = form.root;
    if (root.className != u"QWidget") fail("the top-level widget must be a QWidget");
    setObjectName(root.name);

    // The window's own settings.
    QSize client;
    QPoint position;
    QFont windowFont = font();
    int fontHeight = 0;  // pixels, negative as stored; 0 when the point size rules
    int designDensity = 96;
    int designTextHeight = 13;
    bool resizable = true, minimizeButton = true, maximizeButton = true;
    for (const FormProperty& p : root.properties) {
        if (p.name == u"geometry")
            client = typedProperty<QRect>(p, "rectangle").size();
        else if (p.name == u"font")
            windowFont = typedProperty<QFont>(p, "font").resolve(windowFont);
        else if (p.name == u"position")
            position = typedProperty<QPoint>(p, "point");
        else if (p.name == u"fontHeight")
            fontHeight = intProperty(p);
        else if (p.name == u"pixelsPerInch")
            designDensity = intProperty(p);
        else if (p.name == u"textHeight")
            designTextHeight = intProperty(p);
        else if (p.name == u"resizable")
            resizable = boolProperty(p);
        else if (p.name == u"minimizeButton")
            minimizeButton = boolProperty(p);
        else if (p.name == u"maximizeButton")
            maximizeButton = boolProperty(p);
        else if (p.standard)
            setStandardProperty(this, p);
        else
            setProperty(p.name.toLatin1().constData(), p.value);
    }
    if (designDensity <= 0 || designTextHeight <= 0)
        fail("design density and text height must be positive");

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (maximizeButton) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);

    if (fontHeight < 0) {
        const int pixels = scaledFontPixelHeight(-fontHeight, windowFont.pointSize(), designDensity,
                                                 screenDensity(this, position));
        windowFont.setPixelSize(pixels);
    }
    setFont(windowFont);
    const LayoutScale scale{QFontMetrics(font()).height(), designTextHeight};

    // The controls, in the order stored: later ones lie above earlier ones.
    std::vector<std::pair<TLabel*, QString>> buddies;
    for (const FormWidget& child : root.children) {
        QWidget* control = createControl(child, this);
        int designedHeight = 0;
        for (const FormProperty& p : child.properties) {
            if (p.name == u"geometry") {
                const QRect r = typedProperty<QRect>(p, "rectangle");
                control->setGeometry(scale(r.x()), scale(r.y()), scale(r.width()),
                                     scale(r.height()));
                designedHeight = r.height();
            } else if (p.name == u"font") {
                control->setFont(typedProperty<QFont>(p, "font"));
            } else if (p.name == u"fontHeight") {
                QFont own = control->font();
                own.setPixelSize(scale(-intProperty(p)));
                control->setFont(own);
            } else if (p.name == u"buddy") {
                auto* label = qobject_cast<TLabel*>(control);
                if (!label) fail("only a label has a buddy");
                buddies.emplace_back(label, p.value.toString());
            } else if (p.standard) {
                setStandardProperty(control, p);
            } else {
                control->setProperty(p.name.toLatin1().constData(), p.value);
            }
        }
        if (qobject_cast<TLabel*>(control)) {
            control->resize(control->sizeHint());
        } else if (qobject_cast<TEdit*>(control) && !scale.isIdentity()) {
            // Border and margins stay as designed; the text part follows the font.
            const int frame = designedHeight - designTextHeight;
            control->resize(control->width(), QFontMetrics(control->font()).height() + frame);
        }
    }

    for (const auto& [label, name] : buddies) {
        auto* buddy = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (!buddy) fail("the buddy " + name + " of " + label->objectName() + " does not exist");
        label->setBuddy(buddy);
    }

    QWidget* previous = nullptr;
    for (const QString& name : form.tabStops) {
        auto* stop = findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        if (!stop) fail("the tab stop " + name + " does not exist");
        if (previous)
            setTabOrder(previous, stop);
        else
            stop->setFocus(Qt::OtherFocusReason);  // the first stop has the focus at the start
        previous = stop;
    }

    for (const FormConnection& c : form.connections) {
        auto* button = findChild<QAbstractButton*>(c.sender, Qt::FindDirectChildrenOnly);
        if (!button || c.signal != u"clicked()") fail("no signal " + c.signal + " of " + c.sender);
        if (c.receiver != root.name) fail("handlers belong to the form, not to " + c.receiver);
        QString slot = c.slot;
        if (!slot.endsWith(u"()")) fail("the handler " + slot + " must take no arguments");
        slot.chop(2);
        const auto handler = handlers_.find(slot.toStdString());
        if (handler == handlers_.end()) fail("no handler " + slot);
        connect(button, &QAbstractButton::clicked, this, [run = handler->second, button] {
            TApplication::runHandler([&] { run(button); });
        });
    }

    if (!client.isValid()) fail("the window has no size");
    resize(scale(client.width()), scale(client.height()));
    if (!resizable) setFixedSize(size());
    move(position);
}

}  // namespace breakeven
