/*
 * Turns the XML of a form into a FormDescription by recursive descent, one method for each kind of
 * element. Each reading method starts with xml_ on its element's start tag and leaves it on the
 * matching end tag, which the caller's loop depends on. readNextStartElement() returns false both
 * at the parent's end tag and on malformed XML, so check() follows the loops to tell the two
 * apart. Faults leave as an EFormError thrown by fail().
 */
#include "formdescription.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QXmlStreamReader>

#include "formerror.h"

namespace breakeven {
namespace {

class Reader {
public:
    // The reader gets its own copy of the bytes, so the caller's buffer need not outlive it.
    explicit Reader(QByteArrayView bytes) : xml_(bytes.toByteArray()) {}

    FormDescription read() {
        FormDescription form;
        bool hasRoot = false;
        // Empty or malformed input that yields no root element ends here too, with the same
        // message.
        if (!xml_.readNextStartElement() || xml_.name() != u"ui")
            fail(QStringLiteral("not a form description"));
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == u"class") {
                form.formClass = text();
            } else if (name == u"widget") {
                if (hasRoot) fail(QStringLiteral("a second top-level widget"));
                form.root = widget();
                hasRoot = true;
            } else if (name == u"tabstops") {
                while (xml_.readNextStartElement()) {
                    expect(u"tabstop");
                    form.tabStops << text();
                }
            } else if (name == u"connections") {
                while (xml_.readNextStartElement()) {
                    expect(u"connection");
                    form.connections.push_back(connection());
                }
            } else {
                // Designer's bookkeeping (custom widget declarations, resources, slots).
                xml_.skipCurrentElement();
            }
        }
        // The loop above also ends on a syntax error, which must not pass for </ui>.
        check();
        while (!xml_.atEnd()) xml_.readNext();  // anything after </ui> must still be well-formed
        check();
        // Asked last, so that a syntax error is reported in preference to a missing widget.
        if (!hasRoot) fail(QStringLiteral("no widget"));
        return form;
    }

private:
    [[noreturn]] void fail(const QString& what) {
        // The position is where the reader stands now: for a bad number that is after its text has
        // been read. `what` is filled in last, so a %1 inside it is not taken for a place to fill.
        const QString message = QStringLiteral("Form description, line %1, column %2: %3")
                                    .arg(xml_.lineNumber())
                                    .arg(xml_.columnNumber())
                                    .arg(what);
        throw EFormError(message.toStdString());
    }

    void check() {
        if (xml_.hasError()) fail(xml_.errorString());
    }

    void expect(QStringView element) {
        // Only compares the name; the element is still to be read by the caller.
        if (xml_.name() != element) fail("unexpected element <" + xml_.name().toString() + ">");
    }

    QString text() {
        // A child element inside the text raises a reader error, which check() throws. An empty
        // element gives an empty string.
        QString value = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        check();
        return value;
    }

    int integer() {
        bool ok = false;
        // Surrounding white space is allowed, so " 12 " gives 12; an empty text, "1.5" or a number
        // too large for int fails.
        const int value = text().trimmed().toInt(&ok);
        if (!ok) fail(QStringLiteral("not a whole number"));
        return value;
    }

    // Only the lower-case words count: "True" and "1" fail.
    bool boolean() {
        const QString value = text().trimmed();
        if (value == u"true") return true;
        if (value == u"false") return false;
        fail(QStringLiteral("not true or false"));
    }

    // <rect>, <point> and <size>: named whole-number fields.
    template <typename Apply>
    void fields(Apply apply) {
        while (xml_.readNextStartElement()) {
            // Copied, because name() is a view into the reader and integer() moves the reader on.
            // The number is read before `apply` sees the name, so a bad number is reported ahead
            // of an unknown field.
            const QString field = xml_.name().toString();
            apply(field, integer());
        }
        check();
    }

    FormWidget widget() {
        FormWidget result;
        const auto attributes = xml_.attributes();
        result.className = attributes.value(QStringLiteral("class")).toString();
        result.name = attributes.value(QStringLiteral("name")).toString();
        // An absent attribute reads as empty, so missing and empty names are refused alike.
        if (result.className.isEmpty() || result.name.isEmpty())
            fail(QStringLiteral("a widget without class or name"));
        while (xml_.readNextStartElement()) {
            const auto name = xml_.name();
            if (name == u"property") {
                result.properties.push_back(property());
            } else if (name == u"widget") {
                // Recurses once for each level of nesting; children keep their order in the
                // document.
                result.children.push_back(widget());
            } else if (name == u"layout") {
                // Refused and not skipped, since skipping would silently drop the widgets inside
                // the layout.
                fail(QStringLiteral("layouts are not supported"));
            } else {
                xml_.skipCurrentElement();  // <zorder>, <attribute>
            }
        }
        check();
        return result;
    }

    FormProperty property() {
        FormProperty result;
        result.name = xml_.attributes().value(QStringLiteral("name")).toString();
        // Without a stdset attribute the value is empty, which differs from "0", so the property
        // is standard.
        result.standard = xml_.attributes().value(QStringLiteral("stdset")) != u"0";
        if (result.name.isEmpty()) fail(QStringLiteral("a property without a name"));
        if (!xml_.readNextStartElement()) fail(QStringLiteral("a property without a value"));
        result.value = value();
        // This call has two uses: it finds a second value, and when there is none it moves on to
        // </property>, where widget() expects the reader.
        if (xml_.readNextStartElement()) fail(QStringLiteral("a property with two values"));
        check();
        return result;
    }

    QVariant value() {
        // A view into the reader, good only until the reader moves: each branch that reads on also
        // returns.
        const auto type = xml_.name();
        // Enumerations and sets stay as their text; they are not resolved to numbers here.
        if (type == u"string" || type == u"cstring" || type == u"enum" || type == u"set")
            return text();
        if (type == u"bool") return boolean();
        if (type == u"number") return integer();
        if (type == u"double") {
            bool ok = false;
            const double value = text().trimmed().toDouble(&ok);
            if (!ok) fail(QStringLiteral("not a number"));
            return value;
        }
        if (type == u"rect") {
            // Moving keeps the size and setting the width keeps the left edge, so the fields may
            // come in any order: x 10 and width 80 give columns 10 to 89 either way. A field left
            // out stays 0.
            QRect rect;
            fields([&](const QString& field, int v) {
                if (field == u"x")
                    rect.moveLeft(v);
                else if (field == u"y")
                    rect.moveTop(v);
                else if (field == u"width")
                    rect.setWidth(v);
                else if (field == u"height")
                    rect.setHeight(v);
                else
                    fail(QStringLiteral("unknown field of a rectangle"));
            });
            return rect;
        }
        if (type == u"point") {
            QPoint point;
            fields([&](const QString& field, int v) {
                if (field == u"x")
                    point.setX(v);
                else if (field == u"y")
                    point.setY(v);
                else
                    fail(QStringLiteral("unknown field of a point"));
            });
            return point;
        }
        if (type == u"size") {
            // A default QSize is -1 by -1, so a field left out stays -1, not 0.
            QSize size;
            fields([&](const QString& field, int v) {
                if (field == u"width")
                    size.setWidth(v);
                else if (field == u"height")
                    size.setHeight(v);
                else
                    fail(QStringLiteral("unknown field of a size"));
            });
            return size;
        }
        if (type == u"font") return font();
        fail("unsupported property type <" + type.toString() + ">");
    }

    // Only the attributes written are set, so the rest is inherited from the parent widget.
    QFont font() {
        QFont result;
        while (xml_.readNextStartElement()) {
            const auto field = xml_.name();
            if (field == u"family")
                result.setFamily(text());
            else if (field == u"pointsize")
                result.setPointSize(integer());
            else if (field == u"bold")
                result.setBold(boolean());
            else if (field == u"italic")
                result.setItalic(boolean());
            else if (field == u"underline")
                result.setUnderline(boolean());
            else if (field == u"strikeout")
                result.setStrikeOut(boolean());
            else
                fail("unsupported font attribute <" + field.toString() + ">");
        }
        check();
        return result;
    }

    // An element left out leaves its string empty, and no error is raised for it here.
    FormConnection connection() {
        FormConnection result;
        while (xml_.readNextStartElement()) {
            const auto field = xml_.name();
            if (field == u"sender")
                result.sender = text();
            else if (field == u"signal")
                result.signal = text();
            else if (field == u"receiver")
                result.receiver = text();
            else if (field == u"slot")
                result.slot = text();
            else
                xml_.skipCurrentElement();  // <hints>: Designer's drawing of the arrow
        }
        check();
        return result;
    }

    QXmlStreamReader xml_;
};

}  // namespace

const FormProperty* FormWidget::property(const QString& propertyName) const {
    // The first property of that name wins. The pointer refers into `properties` and holds only
    // while that vector is unchanged.
    for (const auto& p : properties) {
        if (p.name == propertyName) return &p;
    }
    return nullptr;
}

FormDescription readFormDescription(QByteArrayView bytes) {
    return Reader(bytes).read();
}

}  // namespace breakeven
