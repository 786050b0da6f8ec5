// Reading a form description into its model. The description's structure is fixed and shallow
// (ui, widget, controls, property, value, field), so the reader descends it by hand; anything
// Designer keeps for itself is skipped whole, without recursion.
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>

#include "form/formmodel.h"
#include "form/xmlreader.h"

namespace breakeven {
namespace {

using namespace formlimits;

// The result is a view into text and lasts no longer than the string behind it, so callers copy it
// within the same statement or keep the string in a variable. Blank input gives an empty view. For
// " ab " first is 1 and last is 2, and substr(1, 2) gives "ab".
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\n\r");
    return text.substr(first, last - first + 1);
}

// The match is exact, case included. An unlisted class gives nullopt, which readControl() turns
// into an error, so a new kind of control has to be added here before a description can use it.
std::optional<ControlKind> controlKindOf(std::string_view className) {
    if (className == "TLabel") return ControlKind::Label;
    if (className == "TEdit") return ControlKind::Edit;
    if (className == "TButton") return ControlKind::Button;
    return std::nullopt;
}

// A name that the model refers to, checked once every control has been read.
struct Reference {
    std::string name;
    // The control that makes the reference, for the error message; empty for a tab stop, which no
    // control owns.
    std::string owner;
    // Kept because the check runs when the reader has long passed the element, and the error must
    // still point at it.
    SourcePosition where;
};

// The reading methods share one cursor, xml_. Each takes it over inside an element just opened and
// uses that element up, so that the nextChild() loop of its caller goes on with the next sibling;
// a method that returned early would leave the loops out of step. Names that refer to controls are
// only collected on the way, in buddies_, tabStops_ and connections_, and are checked at the end.
class FormReader {
public:
    explicit FormReader(std::string_view document) : xml_(document) {}

    FormDescription read() {
        if (xml_.next() != XmlReader::Token::StartElement || xml_.name() != "ui")
            xml_.fail("not a form description");
        bool hasWindow = false;
        while (xml_.nextChild()) {
            const std::string element = xml_.name();
            if (element == "class") {
                form_.formClass = trimmed(xml_.readText());
            } else if (element == "widget") {
                // Tested before readWindow(), which writes straight into form_ and would mix a
                // second window's properties and controls into the first.
                if (hasWindow) xml_.fail("a second top-level widget");
                readWindow();
                hasWindow = true;
            } else if (element == "tabstops") {
                while (xml_.nextChild()) {
                    expectElement("tabstop");
                    // Taken before readText() moves the reader on, so that a later complaint
                    // points at the tab stop itself.
                    const SourcePosition where = xml_.position();
                    tabStops_.push_back({std::string(trimmed(xml_.readText())), {}, where});
                }
            } else if (element == "connections") {
                while (xml_.nextChild()) {
                    expectElement("connection");
                    readConnection();
                }
            } else {
                xml_.skipElement();  // Designer's own: custom widgets, resources, slots
            }
        }
        // The loop has used up the ui element, so the end of the document is the only token that
        // may follow.
        if (xml_.next() != XmlReader::Token::EndOfDocument)
            xml_.fail("more after the end of the description");
        if (!hasWindow) xml_.fail("no widget");
        // Only now are the window's name and the controls complete. Checking this late lets
        // tabstops and connections stand before the widget in the description.
        resolveReferences();
        // The model is moved out, so a reader serves for one document only.
        return std::move(form_);
    }

private:
    void expectElement(std::string_view element) {
        if (xml_.name() != element) xml_.fail("unexpected element <" + xml_.name() + ">");
    }

    // The value element of the property just opened: one element of the given types.
    void openValue(const std::string& owner, const std::string& property,
                   std::initializer_list<std::string_view> types, std::string_view kind) {
        // The position of the property itself, since a property without a value has no child to
        // point at.
        const SourcePosition where = xml_.position();
        if (!xml_.nextChild()) failAt(where, "a property without a value");
        for (std::string_view type : types) {
            // The reader now stands in the value element. The caller must read that element whole
            // and then call closeValue().
            if (xml_.name() == type) return;
        }
        xml_.fail("property " + property + " of " + owner + " cannot be set: it takes " +
                  std::string(kind));
    }

    // The nextChild() that finds nothing more also ends the property, which brings the loop over
    // the widget's children to the next one.
    void closeValue() {
        if (xml_.nextChild()) xml_.fail("a property with two values");
    }

    // The text of the element just opened as a whole number within [min, max].
    int integer(int min, int max) {
        const SourcePosition where = xml_.position();
        const std::string text = xml_.readText();
        const std::string_view number = trimmed(text);
        std::string_view digits = number;
        // from_chars accepts no plus sign, so a plus is dropped for good, while a minus is dropped
        // for the check of the digits only: "+7" is parsed as "7" and "-7" as "-7". A lone sign
        // leaves no digits and is refused.
        if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
        // Checked by hand because from_chars stops without an error at the first character it
        // cannot use: "12px" would pass as 12.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            failAt(where, "not a whole number");
        if (number.starts_with('-')) digits = number;  // from_chars reads the minus itself
        // Wider than int, so that 3000000000 is held exactly and then fails against max. A number
        // too long even for 64 bits leaves value at 0, so the error code must be tested too, or
        // such a number would pass wherever 0 is allowed.
        std::int64_t value = 0;
        const auto error = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec;
        if (error == std::errc::result_out_of_range || value < min || value > max) {
            failAt(where, "the number " + std::string(trimmed(text)) + " is out of range (" +
                              std::to_string(min) + " to " + std::to_string(max) + ")");
        }
        // The cast loses nothing, as value lies between two ints.
        return static_cast<int>(value);
    }

    // Only the lower-case words count, with white space around them allowed; "1" or "True" is an
    // error.
    bool boolean() {
        const SourcePosition where = xml_.position();
        const std::string text = xml_.readText();
        if (trimmed(text) == "true") return true;
        if (trimmed(text) == "false") return false;
        failAt(where, "not true or false");
    }

    // <rect> and <point>: every field once, each within its range.
    template <std::size_t N>
    std::array<int, N> fields(const std::array<std::string_view, N>& names,
                              const std::array<std::pair<int, int>, N>& ranges,
                              std::string_view kind) {
        const SourcePosition where = xml_.position();
        std::array<int, N> values{};
        // Kept apart from the values because 0 is a valid width, so a 0 in values cannot mark a
        // field as missing.
        std::array<bool, N> seen{};
        while (xml_.nextChild()) {
            // i ends at the field's place in names, or at N for an unknown one, which must be
            // refused before seen[i] is touched, as that would lie past the array. The fields may
            // come in any order: a height given first still lands in values[3].
            std::size_t i = 0;
            while (i < N && xml_.name() != names[i]) ++i;
            if (i == N) xml_.fail("unknown field of " + std::string(kind));
            if (seen[i]) xml_.fail("the field " + xml_.name() + " given twice");
            values[i] = integer(ranges[i].first, ranges[i].second);
            seen[i] = true;
        }
        for (bool s : seen) {
            if (!s) failAt(where, std::string(kind) + " without all its fields");
        }
        return values;
    }

    Rect rect() {
        // The order of the names fixes the order of the values, and the return below relies on it:
        // v[2] is the width. A size may be zero but not negative.
        const auto v = fields<4>({"x", "y", "width", "height"},
                                 {{{minCoordinate, maxCoordinate},
                                   {minCoordinate, maxCoordinate},
                                   {0, maxExtent},
                                   {0, maxExtent}}},
                                 "a rectangle");
        return {v[0], v[1], v[2], v[3]};
    }

    Point point() {
        const auto v = fields<2>({"x", "y"},
                                 {{{minCoordinate, maxCoordinate}, {minCoordinate, maxCoordinate}}},
                                 "a point");
        return {v[0], v[1]};
    }

    // A field left out keeps the default of FontDescription. An unknown one ends the reading
    // instead of being skipped, so no part of a font gets lost without a word.
    FontDescription font() {
        FontDescription result;
        while (xml_.nextChild()) {
            const std::string field = xml_.name();
            if (field == "family")
                result.family = xml_.readText();
            else if (field == "pointsize")
                result.pointSize = integer(1, maxPointSize);
            else if (field == "bold")
                result.bold = boolean();
            else if (field == "italic")
                result.italic = boolean();
            else if (field == "underline")
                result.underline = boolean();
            else if (field == "strikeout")
                result.strikeOut = boolean();
            else
                xml_.fail("unsupported font attribute <" + field + ">");
        }
        return result;
    }

    // Typed readers of a property's value element.
    std::string textValue(const std::string& owner, const std::string& property) {
        // Both string elements are taken alike. The text is returned as readText() gives it, since
        // spaces may belong to a caption; where a name is wanted, the caller trims it, as for a
        // buddy.
        openValue(owner, property, {"string", "cstring"}, "a string");
        std::string value = xml_.readText();
        closeValue();
        return value;
    }
    bool boolValue(const std::string& owner, const std::string& property) {
        openValue(owner, property, {"bool"}, "true or false");
        const bool value = boolean();
        closeValue();
        return value;
    }
    int numberValue(const std::string& owner, const std::string& property, int min, int max) {
        openValue(owner, property, {"number"}, "a number");
        const int value = integer(min, max);
        closeValue();
        return value;
    }
    Rect rectValue(const std::string& owner, const std::string& property) {
        openValue(owner, property, {"rect"}, "a rectangle");
        const Rect value = rect();
        closeValue();
        return value;
    }
    Point pointValue(const std::string& owner, const std::string& property) {
        openValue(owner, property, {"point"}, "a point");
        const Point value = point();
        closeValue();
        return value;
    }
    FontDescription fontValue(const std::string& owner, const std::string& property) {
        openValue(owner, property, {"font"}, "a font");
        FontDescription value = font();
        closeValue();
        return value;
    }

    // The name of the property just opened, which `owner` has not had before.
    std::string propertyName(const std::string& owner, std::set<std::string>& seen) {
        const std::string* name = xml_.attribute("name");
        if (!name || name->empty()) xml_.fail("a property without a name");
        // The caller's set serves twice: a second insert of the same name fails here, and after
        // its loop the caller looks in the set for geometry.
        if (!seen.insert(*name).second)
            xml_.fail("property " + *name + " of " + owner + " given twice");
        // A copy, so the name stays usable while the reader moves on through the value.
        return *name;
    }

    // A property the model has no place for is an error, unlike an unknown element, which is
    // skipped. A setting therefore cannot go missing unnoticed.
    [[noreturn]] void unknownProperty(const std::string& owner, const std::string& property) {
        xml_.fail("property " + property + " of " + owner + " cannot be set");
    }

    void readWindow() {
        // Whether the geometry is missing shows only after all children are read, so the widget's
        // position is noted first.
        const SourcePosition where = xml_.position();
        const std::string* className = xml_.attribute("class");
        const std::string* name = xml_.attribute("name");
        if (!className || className->empty() || !name || name->empty())
            xml_.fail("a widget without class or name");
        if (*className != "QWidget") xml_.fail("the top-level widget must be a QWidget");
        // Set before the children are read, because errors about properties quote it and
        // readControl() compares each control's name with it.
        form_.name = *name;
        std::set<std::string> seen;
        while (xml_.nextChild()) {
            const std::string element = xml_.name();
            if (element == "property") {
                readWindowProperty(propertyName(form_.name, seen));
            } else if (element == "widget") {
                readControl();
            } else if (element == "layout") {
                xml_.fail("layouts are not supported");
            } else {
                xml_.skipElement();  // <zorder>, <attribute>
            }
        }
        // The one property a window must have; without the others the model's defaults stand.
        if (!seen.contains("geometry")) failAt(where, "the window has no size");
    }

    void readWindowProperty(const std::string& p) {
        const std::string& owner = form_.name;
        if (p == "geometry") {
            // Only the width and height are used, yet x and y are read and checked too, so a
            // geometry without them fails.
            const Rect r = rectValue(owner, p);  // its place is Designer's; the window's is below
            form_.client = {r.width, r.height};
        } else if (p == "windowTitle") {
            form_.caption = textValue(owner, p);
        } else if (p == "font") {
            form_.font = fontValue(owner, p);
        } else if (p == "position") {
            form_.position = pointValue(owner, p);
        } else if (p == "fontHeight") {
            // Heights are negative here, from minFontHeight up to -1; zero and positive numbers
            // are refused.
            form_.fontHeight = numberValue(owner, p, minFontHeight, -1);
        } else if (p == "pixelsPerInch") {
            form_.pixelsPerInch = numberValue(owner, p, 1, maxDensity);
        } else if (p == "textHeight") {
            form_.textHeight = numberValue(owner, p, 1, maxTextHeight);
        } else if (p == "resizable") {
            form_.resizable = boolValue(owner, p);
        } else if (p == "minimizeButton") {
            form_.minimizeButton = boolValue(owner, p);
        } else if (p == "maximizeButton") {
            form_.maximizeButton = boolValue(owner, p);
        } else {
            unknownProperty(owner, p);
        }
    }

    void readControl() {
        ControlDescription c;
        c.position = xml_.position();
        const std::string* className = xml_.attribute("class");
        const std::string* name = xml_.attribute("name");
        if (!className || className->empty() || !name || name->empty())
            xml_.fail("a widget without class or name");
        const auto kind = controlKindOf(*className);
        if (!kind) xml_.fail("class " + *className + " not found");
        // The window and its controls share one set of names, so that a name in a connection or a
        // tab stop can mean one thing only. The index finds earlier controls without a search.
        if (*name == form_.name || controlIndex_.contains(*name))
            xml_.fail("a second control named " + *name);
        // The kind must be set before the properties are read, as readControlProperty() decides by
        // it whether buddy and readOnly are allowed.
        c.kind = *kind;
        c.className = *className;
        c.name = *name;
        std::set<std::string> seen;
        while (xml_.nextChild()) {
            const std::string element = xml_.name();
            if (element == "property") {
                readControlProperty(c, propertyName(c.name, seen));
            } else if (element == "widget") {
                xml_.fail("controls are placed on the window, not inside " + c.name);
            } else if (element == "layout") {
                xml_.fail("layouts are not supported");
            } else {
                xml_.skipElement();
            }
        }
        if (!seen.contains("geometry"))
            failAt(c.position, "the control " + c.name + " has no place");
        // Entered before push_back, while the size is still the place the control is about to get:
        // the first control is entered under 0. The name must also be read before c is moved away.
        controlIndex_.emplace(c.name, form_.controls.size());
        form_.controls.push_back(std::move(c));
    }

    // The pointer leads into form_.controls and would dangle once that vector grows, so call this
    // only when all controls are read, as resolveReferences() does. The index holds places instead
    // of pointers for the same reason.
    const ControlDescription* control(std::string_view name) const {
        const auto found = controlIndex_.find(name);
        return found == controlIndex_.end() ? nullptr : &form_.controls[found->second];
    }

    // A property that belongs to another kind of control falls through to the last branch:
    // readOnly on a button is refused just like a misspelt name.
    void readControlProperty(ControlDescription& c, const std::string& p) {
        if (p == "geometry") {
            c.geometry = rectValue(c.name, p);
        } else if (p == "font") {
            c.font = fontValue(c.name, p);
        } else if (p == "fontHeight") {
            c.fontHeight = numberValue(c.name, p, minFontHeight, -1);
        } else if (p == "text") {
            c.text = textValue(c.name, p);
        } else if (p == "toolTip") {
            c.hint = textValue(c.name, p);
        } else if (p == "buddy" && c.kind == ControlKind::Label) {
            // The buddy may be a control further down in the description, so it is only noted
            // here, with the place of the property for the error.
            const SourcePosition where = xml_.position();
            c.buddy = trimmed(textValue(c.name, p));
            buddies_.push_back({c.buddy, c.name, where});
        } else if (p == "readOnly" && c.kind == ControlKind::Edit) {
            c.readOnly = boolValue(c.name, p);
        } else {
            unknownProperty(c.name, p);
        }
    }

    // Nothing is checked here. A field left out stays empty and fails in resolveReferences(): no
    // control has an empty name, the window's name is not empty, and an empty slot does not end in
    // "()".
    void readConnection() {
        const SourcePosition where = xml_.position();
        std::string sender, signal, receiver, slot;
        while (xml_.nextChild()) {
            const std::string field = xml_.name();
            if (field == "sender")
                sender = trimmed(xml_.readText());
            else if (field == "signal")
                signal = trimmed(xml_.readText());
            else if (field == "receiver")
                receiver = trimmed(xml_.readText());
            else if (field == "slot")
                slot = trimmed(xml_.readText());
            else
                xml_.skipElement();  // <hints>: Designer's drawing of the arrow
        }
        connections_.push_back({sender, signal, receiver, slot, where});
    }

    // Runs after the whole description is read and stops at the first name that does not resolve:
    // buddies first, then tab stops, then connections.
    void resolveReferences() {
        for (const Reference& buddy : buddies_) {
            if (!control(buddy.name))
                failAt(buddy.where,
                       "the buddy " + buddy.name + " of " + buddy.owner + " does not exist");
        }
        std::set<std::string> stops;
        for (const Reference& stop : tabStops_) {
            const ControlDescription* c = control(stop.name);
            if (!c) failAt(stop.where, "the tab stop " + stop.name + " does not exist");
            if (c->kind == ControlKind::Label)
                failAt(stop.where, "the label " + stop.name + " cannot take the focus");
            if (!stops.insert(stop.name).second)
                failAt(stop.where, "the tab stop " + stop.name + " given twice");
            // The order of the description is kept. Controls that are not listed are simply absent
            // from the tab order.
            form_.tabOrder.push_back(stop.name);
        }
        for (const Connection& c : connections_) {
            const ControlDescription* sender = control(c.sender);
            // The null test must stand first, as the kind is read through the pointer. A button's
            // clicked() is the only signal accepted.
            if (!sender || sender->kind != ControlKind::Button || c.signal != "clicked()")
                failAt(c.where, "no signal " + c.signal + " of " + c.sender);
            if (c.receiver != form_.name)
                failAt(c.where, "handlers belong to the form, not to " + c.receiver);
            // The size test refuses a bare "()", which has no name in front. The two brackets are
            // then cut off: "calculate()" has 11 characters, and the 9 of "calculate" are stored.
            if (!c.slot.ends_with("()") || c.slot.size() == 2)
                failAt(c.where, "the handler " + c.slot + " must take no arguments");
            form_.clickHandlers.push_back({c.sender, c.slot.substr(0, c.slot.size() - 2), c.where});
        }
    }

    struct Connection {
        std::string sender, signal, receiver, slot;
        SourcePosition where;
    };

    XmlReader xml_;
    FormDescription form_;
    // Each control's place in form_.controls by its name, for the many names a description
    // refers to: found in log n, not by a search through every control.
    std::map<std::string, std::size_t, std::less<>> controlIndex_;
    std::vector<Reference> buddies_;
    std::vector<Reference> tabStops_;
    std::vector<Connection> connections_;
};

}  // namespace

// Looks through the controls from the front. In a model from readFormDescription() names are
// unique, so the first match is the only one. The pointer holds only as long as controls is left
// unchanged.
const ControlDescription* FormDescription::control(std::string_view controlName) const {
    for (const ControlDescription& c : controls) {
        if (c.name == controlName) return &c;
    }
    return nullptr;
}

FormDescription readFormDescription(std::string_view document) {
    return FormReader(document).read();
}

// The description knows handlers by name only, so the caller tells through isBound which of them
// exist. The first one that is not bound ends the check, reported at the place of its connection.
void requireBoundHandlers(const FormDescription& form,
                          const std::function<bool(std::string_view handler)>& isBound) {
    for (const ClickHandler& h : form.clickHandlers) {
        if (!isBound(h.handler)) failAt(h.position, "no handler " + h.handler);
    }
}

}  // namespace breakeven
