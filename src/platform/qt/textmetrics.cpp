/*
 * Turns a FontSpec into a QFont and measures single lines of text with it. textSize and
 * inkCoverage both go through fontOf and textExtent, so the coverage is counted over the very box
 * whose size is reported.
 */
#include "textmetrics.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace breakeven {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QFont fontOf(const FontSpec& spec) {
    QFont font(fromUtf8(spec.family));
    font.setPixelSize(spec.pixelHeight);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    return font;
}

bool QtTextMetrics::hasFamily(std::string_view family) const {
    const QString name = fromUtf8(family);
    return QFontDatabase::hasFamily(name) &&
           QFontInfo(QFont(name)).family().compare(name, Qt::CaseInsensitive) == 0;
}

QSize textExtent(const QFontMetrics& metrics, const QString& text) {
    const QSize line = metrics.boundingRect(QRect(), Qt::TextSingleLine, text).size();
    // QRect::right() is the last column inside the rectangle, hence the + 1. With a line width of
    // 50 and ink reaching column 51, ink is 52 and the width becomes 52.
    const int ink = metrics.boundingRect(text).right() + 1;
    return {std::max(line.width(), ink), line.height()};
}

Size QtTextMetrics::textSize(const FontSpec& font, std::string_view utf8) const {
    const QSize size = textExtent(QFontMetrics(fontOf(font)), fromUtf8(utf8));
    return {size.width(), size.height()};
}

double QtTextMetrics::inkCoverage(const FontSpec& font, std::string_view utf8) const {
    const QFont qtFont = fontOf(font);
    const QString text = fromUtf8(utf8);
    const QSize size = textExtent(QFontMetrics(qtFont), text);
    // An image of no width or height could not be painted on.
    if (size.isEmpty()) return 0;
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(qtFont);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::TextSingleLine, text);
    }
    // Each pixel adds its distance from white, so the result counts fully black pixels: ten black
    // ones and one of grey 128 give (2550 + 127) / 255, about 10.5.
    long long darkness = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) darkness += 255 - line[x];
    }
    return static_cast<double>(darkness) / 255;
}

}  // namespace breakeven
