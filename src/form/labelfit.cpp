/*
 * Finds the labels whose texts do not fit and picks a font in which they do. labelOverruns()
 * places all controls first and then tests each label against the client area and the other
 * places. fittingFont() knows nothing of labels: it tries fonts in turn on the test its caller
 * gives.
 */
#include "form/labelfit.h"

#include <algorithm>

namespace breakeven {

namespace {

bool intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

std::vector<LabelFitOverrun> labelOverruns(
    const FormDescription& form, const LayoutScale& scale,
    const std::function<Size(const ControlDescription& label)>& measure) {
    // Each control's place as laid out: a label's is its text's size.
    std::vector<Rect> places;
    // All places must be known before the first test, as a label may reach a control stored after
    // it.
    places.reserve(form.controls.size());
    for (const ControlDescription& c : form.controls) {
        Rect r{scale(c.geometry.x), scale(c.geometry.y), scale(c.geometry.width),
               scale(c.geometry.height)};
        if (c.kind == ControlKind::Label) {
            const Size text = measure(c);
            r.width = text.width;
            r.height = text.height;
        }
        places.push_back(r);
    }
    const Rect client{0, 0, scale(form.client.width), scale(form.client.height)};

    std::vector<LabelFitOverrun> overruns;
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const ControlDescription& label = form.controls[i];
        if (label.kind != ControlKind::Label) continue;
        Rect text = places[i];
        // A text 50 wide at x 10 now ends before 61: a control at 61 is clear of it, one at 60 is
        // reached.
        text.width += 1;  // a pixel of space between the text and what follows it
        if (!contains(client, text)) {
            // Each label is reported once at most, and the window's edge goes before any control.
            overruns.push_back({&label, text, nullptr});
            continue;
        }
        for (std::size_t j = 0; j < form.controls.size(); ++j) {
            if (j != i && intersects(text, places[j])) {
                overruns.push_back({&label, text, &form.controls[j]});
                break;
            }
        }
    }
    return overruns;
}

int legiblePixelHeight(int density) {
    // At a density of 96 this is 672 / 72, rounded to 9.
    return mulDiv(7, density, 72);
}

FontChoice fittingFont(const FontChoice& asked, const std::vector<std::string>& standIns,
                       int minimumPixelHeight,
                       const std::function<bool(const FontChoice& font)>& fits) {
    if (fits(asked)) return asked;
    for (const std::string& family : standIns) {
        const FontChoice standIn{family, asked.pixelHeight};
        if (fits(standIn)) return standIn;
    }
    FontChoice smaller = asked;
    // From 12 with a minimum of 9, the heights tried are 11, 10 and 9, and 9 is returned even if
    // it does not fit.
    while (smaller.pixelHeight > minimumPixelHeight) {
        --smaller.pixelHeight;
        if (fits(smaller)) return smaller;
    }
    return smaller;
}

}  // namespace breakeven
