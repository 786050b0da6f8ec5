// A window built from its form description (a Qt Designer .ui file, usually a Qt resource):
// every property of the window and its controls, their tab order and their event handlers come
// from the description; the derived class only binds its handlers and looks up its controls.
//
// The window's font, its controls' places, sizes and fonts and its client area are those the
// window's plan (form/windowplan.h) gives for the density of the screen it opens on, measured in
// Qt's fonts.
//
// Settings that Designer has no property for are dynamic properties (stdset="0") of the top-level
// widget: position (point: the window's place on the screen; the geometry gives the client
// area), fontHeight (pixels, negative: the height of the window font), pixelsPerInch and
// textHeight (the design base), resizable, minimizeButton and maximizeButton (bool). A control may
// have its own fontHeight. A label's buddy names the box it labels.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "form/formerror.h"

namespace breakeven {

using TObject = QObject;

class TForm : public QWidget {
    Q_OBJECT
public:
    using Handler = std::function<void(TObject* sender)>;

    explicit TForm(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

    // Handlers are bound by name before the description that names them is loaded.
    void bindHandler(std::string_view name, Handler handler);

    // Throws EFormError when the description cannot be read or does not fit.
    void loadForm(QByteArrayView description);
    // The description built into the program under its unit's name ("Unit1": the resource
    // :/Unit1.ui).
    void loadFormResource(std::string_view unitName);

    template <typename Control>
    Control* component(const char* name) const {
        auto* control = findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        if (!control) missingComponent(name);
        return control;
    }

private:
    [[noreturn]] static void missingComponent(const char* name);

    void keepOnScreen();

    std::map<std::string, Handler, std::less<>> handlers_;
    bool frameUnknown_ = true;  // until the window system has put its frame around the window
};

}  // namespace breakeven
