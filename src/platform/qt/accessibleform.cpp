#include "accessibleform.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "tform.h"

namespace breakeven {

namespace {

class AccessibleForm : public QAccessibleWidget {
public:
    explicit AccessibleForm(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    // Qt's widget names a minimised window by its icon text, which the form has none of.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleForm(const QString&, QObject* object) {
    auto* form = qobject_cast<TForm*>(object);
    return form && form->isWindow() ? new AccessibleForm(form) : nullptr;
}

}  // namespace

void announceFormsAsWindows() {
    static const bool installed = (QAccessible::installFactory(accessibleForm), true);
    (void)installed;
}

}  // namespace breakeven
