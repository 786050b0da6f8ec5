// A window's form description: the subset of the Qt Designer (.ui) format that our forms use,
// read with QXmlStreamReader. The file stays editable in Designer: the layer's controls are
// declared there as custom widgets, and the settings Designer has no property for are dynamic
// properties (stdset="0").
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace breakeven {

struct FormProperty {
    QString name;
    QVariant value;  // QString, bool, int, double, QRect, QPoint, QSize or QFont
    bool standard;   // false for Designer's dynamic properties (stdset="0")
};

struct FormWidget {
    QString className;
    QString name;
    std::vector<FormProperty> properties;
    std::vector<FormWidget> children;

    const FormProperty* property(const QString& propertyName) const;
};

struct FormConnection {
    QString sender, signal, receiver, slot;
};

struct FormDescription {
    QString formClass;  // the <class> element: the class that loads it
    FormWidget root;
    QStringList tabStops;
    std::vector<FormConnection> connections;
};

// Throws EFormError naming the line and column of the first fault.
FormDescription readFormDescription(QByteArrayView bytes);

}  // namespace breakeven
