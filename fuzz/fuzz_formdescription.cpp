// readFormDescription on any bytes: only EFormError may escape, its message names a line and a
// column, and an accepted description keeps the model's promises: every name it refers to exists
// and every number lies within its range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "form/formmodel.h"

using namespace breakeven;
using namespace breakeven::formlimits;

namespace {

// Aborting, not throwing, makes the fuzzer record the input as a crash, and no handler can swallow
// it.
[[noreturn]] void broken(const char* promise) {
    std::fprintf(stderr, "an accepted description breaks its promise: %s\n", promise);
    std::abort();
}

// Both ends are included.
bool within(int value, int min, int max) {
    return value >= min && value <= max;
}

void checkPlace(const Rect& r) {
    if (!within(r.x, minCoordinate, maxCoordinate) || !within(r.y, minCoordinate, maxCoordinate) ||
        !within(r.width, 0, maxExtent) || !within(r.height, 0, maxExtent))
        broken("a place out of range");
}

// An absent size passes, since both are optional. A height must be negative: the upper bound is
// -1, so 0 is refused along with positive values.
void checkFont(const FontDescription& font, const std::optional<int>& height) {
    if (font.pointSize && !within(*font.pointSize, 1, maxPointSize)) broken("a point size");
    if (height && !within(*height, minFontHeight, -1)) broken("a font height");
}

// Runs only on a description the reader accepted, and stops at the first broken promise. Names are
// resolved through form.control, whose empty result means no such control.
void check(const FormDescription& form) {
    if (!within(form.client.width, 0, maxExtent) || !within(form.client.height, 0, maxExtent))
        broken("a client area out of range");
    if (!within(form.position.x, minCoordinate, maxCoordinate) ||
        !within(form.position.y, minCoordinate, maxCoordinate))
        broken("a position out of range");
    if (!within(form.pixelsPerInch, 1, maxDensity) || !within(form.textHeight, 1, maxTextHeight))
        broken("a design base out of range");
    checkFont(form.font, form.fontHeight);
    for (const ControlDescription& c : form.controls) {
        checkPlace(c.geometry);
        checkFont(c.font, c.fontHeight);
        // An empty buddy means none was named, so only a non-empty one has to resolve.
        if (!c.buddy.empty() && !form.control(c.buddy)) broken("a buddy that does not exist");
    }
    for (const std::string& stop : form.tabOrder) {
        if (!form.control(stop)) broken("a tab stop that does not exist");
    }
    for (const ClickHandler& h : form.clickHandlers) {
        const ControlDescription* sender = form.control(h.control);
        // The null test comes first, so kind is read only from a control that was found.
        if (!sender || sender->kind != ControlKind::Button) broken("a click of no button");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The length comes from size, so the bytes need no terminating zero and may contain zeros.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        // An exception of a type other than EFormError leaves this function uncaught and ends the
        // run as a failure.
        check(readFormDescription(bytes));
    } catch (const EFormError& error) {
        if (!error.message().starts_with("Form description, line ")) {
            std::fprintf(stderr, "a fault without its place: %s\n", error.message().c_str());
            std::abort();
        }
    }
    return 0;
}
