#include "form/windowplan.h"

#include <optional>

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

bool hasOwnFont(const ControlDescription& c) {
    return c.font != FontDescription{} || c.fontHeight;
}

// `font` with the attributes `description` sets; a point size taken at `density`.
FontSpec withDescription(FontSpec font, const FontDescription& description, int density) {
    if (description.family) font.family = *description.family;
    if (description.pointSize) font.pixelHeight = mulDiv(*description.pointSize, density, 72);
    if (description.bold) font.bold = *description.bold;
    if (description.italic) font.italic = *description.italic;
    if (description.underline) font.underline = *description.underline;
    if (description.strikeOut) font.strikeOut = *description.strikeOut;
    return font;
}

// The window font the description asks for on a screen of `density`.
FontSpec askedWindowFont(const FormDescription& form, int density) {
    FontSpec font{std::string(defaultFamily), mulDiv(defaultPointSize, density, 72)};
    font = withDescription(font, form.font, density);
    if (form.fontHeight) {
        font.pixelHeight =
            scaledFontPixelHeight(-*form.fontHeight, form.font.pointSize.value_or(defaultPointSize),
                                  form.pixelsPerInch, density);
    }
    return font;
}

// The smallest character height still comfortable to read: 7 points.
int legiblePixelHeight(int density) {
    return mulDiv(7, density, 72);
}

// Plans the layout with `windowFont` drawing the texts, `asked` being the font the description
// asks for and `scale` the layout's.
class Layout {
public:
    Layout(const FormDescription& form, int density, const TextMetrics& metrics)
        : form_(form), density_(density), metrics_(metrics) {}

    WindowPlan plan(const FontSpec& asked, const FontSpec& windowFont,
                    const LayoutScale& scale) const {
        WindowPlan plan{windowFont,
                        scale,
                        {scale(form_.client.width), scale(form_.client.height)},
                        form_.position,
                        {}};
        plan.controls.reserve(form_.controls.size());
        for (const ControlDescription& c : form_.controls) {
            const FontSpec font = hasOwnFont(c) ? ownFont(c, asked, windowFont, scale) : windowFont;
            const Rect& r = c.geometry;
            Rect rect{scale(r.x), scale(r.y), scale(r.width), scale(r.height)};
            if (c.kind == ControlKind::Label) {
                const Size text = metrics_.textSize(font, c.text);
                rect.width = text.width;
                rect.height = text.height;
            } else if (c.kind == ControlKind::Edit && !scale.isIdentity()) {
                // Border and margins stay as designed; the text part follows the font.
                rect.height = textHeight(font) + (r.height - form_.textHeight);
            }
            plan.controls.push_back({rect, font});
        }
        return plan;
    }

    // The scale the layout takes with `font` drawing the texts.
    LayoutScale scaleFor(const FontSpec& font) const {
        if (density_ == form_.pixelsPerInch) return {form_.textHeight, form_.textHeight};
        return {textHeight(font), form_.textHeight};
    }

    int textHeight(const FontSpec& font) const { return metrics_.textSize(font, "0").height; }

private:
    // A control's own font: a face replaced in the window font is replaced here too, and a
    // smaller window font makes it smaller in proportion.
    FontSpec ownFont(const ControlDescription& c, const FontSpec& asked, const FontSpec& windowFont,
                     const LayoutScale& scale) const {
        FontSpec own = withDescription(asked, c.font, density_);
        if (c.fontHeight) own.pixelHeight = scale(-*c.fontHeight);
        if (own.family == asked.family || !metrics_.hasFamily(own.family))
            own.family = windowFont.family;
        if (asked.pixelHeight > 0)
            own.pixelHeight = mulDiv(own.pixelHeight, windowFont.pixelHeight, asked.pixelHeight);
        if (own.bold && !drawsBold(own, c.text)) {
            std::vector<std::string_view> faces{windowFont.family};
            for (std::string_view family : standInFamilies) {
                if (metrics_.hasFamily(family)) faces.push_back(family);
            }
            for (std::string_view family : faces) {
                FontSpec face = own;
                face.family = family;
                if (drawsBold(face, c.text)) return face;
            }
        }
        return own;
    }

    bool drawsBold(const FontSpec& bold, std::string_view text) const {
        FontSpec normal = bold;
        normal.bold = false;
        const double normalInk = metrics_.inkCoverage(normal, text);
        return normalInk <= 0 || metrics_.inkCoverage(bold, text) >= boldInkRatio * normalInk;
    }

    const FormDescription& form_;
    int density_;
    const TextMetrics& metrics_;
};

}  // namespace

std::vector<LabelOverrun> labelOverruns(const FormDescription& form, const WindowPlan& plan) {
    const Rect client{0, 0, plan.client.width, plan.client.height};
    const std::size_t count = form.controls.size();
    std::vector<LabelOverrun> overruns;
    for (std::size_t i = 0; i < count; ++i) {
        if (form.controls[i].kind != ControlKind::Label) continue;
        Rect text = plan.controls[i].rect;
        text.width += 1;  // a pixel of space between the text and what follows it
        if (!contains(client, text)) {
            overruns.push_back({i, text, count});
            continue;
        }
        for (std::size_t j = 0; j < count; ++j) {
            if (j != i && intersects(text, plan.controls[j].rect)) {
                overruns.push_back({i, text, j});
                break;
            }
        }
    }
    return overruns;
}

WindowPlan planWindow(const FormDescription& form, int screenDensity, const TextMetrics& metrics) {
    const Layout layout(form, screenDensity, metrics);
    const FontSpec asked = askedWindowFont(form, screenDensity);

    // The faces to try, in order: the asked one, then the stand-ins, each only where the system
    // has it; where it has none of them, whatever it draws in the asked one's place. The system is
    // asked about a face only once those before it have not fitted: finding out can mean loading
    // the face.
    std::optional<FontSpec> firstFace;
    const auto fitting = [&](std::string_view family) -> std::optional<WindowPlan> {
        FontSpec face = asked;
        face.family = family;
        if (!firstFace) firstFace = face;
        WindowPlan plan = layout.plan(asked, face, layout.scaleFor(face));
        if (labelOverruns(form, plan).empty()) return plan;
        return std::nullopt;
    };
    if (metrics.hasFamily(asked.family)) {
        if (auto plan = fitting(asked.family)) return *plan;
    }
    for (std::string_view family : standInFamilies) {
        if (family == asked.family || !metrics.hasFamily(family)) continue;
        if (auto plan = fitting(family)) return *plan;
    }
    if (!firstFace) {
        if (auto plan = fitting(asked.family)) return *plan;
    }

    // None fits at its height: the first face, smaller, within the layout its own height gives.
    // When nothing fits, the smallest comes nearest.
    FontSpec smaller = *firstFace;
    const LayoutScale scale = layout.scaleFor(smaller);
    std::optional<WindowPlan> plan;
    const int minimum = legiblePixelHeight(screenDensity);
    while (smaller.pixelHeight > minimum) {
        --smaller.pixelHeight;
        plan = layout.plan(asked, smaller, scale);
        if (labelOverruns(form, *plan).empty()) return *plan;
    }
    return plan ? *plan : layout.plan(asked, smaller, scale);
}

}  // namespace breakeven
