// Qt's fonts as the window's plan asks for them and measures them.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>

#include "form/windowplan.h"

namespace breakeven {

// The Qt font the plan's `spec` describes.
QFont fontOf(const FontSpec& spec);

// The size `text` takes on one line as a label lays it out, its fractions of a pixel rounded up;
// widened where the last glyph's ink reaches past its advance (an italic, a Cyrillic "а" or "д").
QSize textExtent(const QFontMetrics& metrics, const QString& text);

// Measures with the fonts fontconfig gives Qt: a family counts as present only when it is
// itself the face Qt draws (not the look-alike fontconfig puts in its place).
class QtTextMetrics : public TextMetrics {
public:
    bool hasFamily(std::string_view family) const override;
    Size textSize(const FontSpec& font, std::string_view utf8) const override;
    double inkCoverage(const FontSpec& font, std::string_view utf8) const override;
};

}  // namespace breakeven
