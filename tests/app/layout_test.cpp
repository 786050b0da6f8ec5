// The calculator window's layout as a user sees it on this screen: every label's text ends before
// the control beside it, and no text is clipped. CTest runs it at several densities and scales.
#include <QFontInfo>
#include <QImage>
#include <QTest>

#include "Unit1.h"
#include "testmain.h"

using namespace breakeven;

namespace {

// The columns the text's pixels reach: its advance, or further where a glyph overhangs it.
int inkWidth(const QWidget* widget, const QString& text) {
    const QFontMetrics metrics = widget->fontMetrics();
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

// The ink a widget shows: the sum of its pixels' darkness against its bottom-right corner's.
double inkOf(QWidget* widget) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    const int background = image.pixelColor(image.width() - 1, image.height() - 1).value();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += std::abs(background - qGray(image.pixel(x, y)));
    }
    return ink / 255;
}

QList<QWidget*> controls() {
    return Form1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void theDesignedFontIsTheSubstitute();
    void theHeadingIsDrawnBold();
    void labelsEndBeforeTheControlBesideThem();
    void nothingIsClipped();
};

void LayoutTest::init() {
    Form1 = new TForm1;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void LayoutTest::cleanup() {
    delete Form1;
    Form1 = nullptr;
}

// "MS Sans Serif" is missing; the first stand-in in which every label fits is Liberation Sans
// Narrow, which the package depends on.
void LayoutTest::theDesignedFontIsTheSubstitute() {
    QCOMPARE(QFontInfo(Form1->font()).family(), QStringLiteral("Liberation Sans Narrow"));
    QCOMPARE(QFontInfo(Form1->Label1->font()).family(), QStringLiteral("Liberation Sans Narrow"));
    QVERIFY(QFontInfo(Form1->Label1->font()).bold());
}

// Drawn, the heading's strokes are heavier than its text's in the same face and size at the
// normal weight.
void LayoutTest::theHeadingIsDrawnBold() {
    TLabel normal;
    QFont font = Form1->Label1->font();
    font.setBold(false);
    normal.setFont(font);
    normal.setText(Form1->Label1->text());
    normal.resize(Form1->Label1->size());
    const double bold = inkOf(Form1->Label1);
    const double regular = inkOf(&normal);
    QVERIFY2(bold > regular * 1.2,
             qPrintable(QStringLiteral("bold %1, normal %2").arg(bold).arg(regular)));
}

// A label's text, one pixel of space after it included, touches no other control.
void LayoutTest::labelsEndBeforeTheControlBesideThem() {
    for (QWidget* control : controls()) {
        auto* label = qobject_cast<TLabel*>(control);
        if (!label) continue;
        const int width = inkWidth(label, label->text());
        const QRect text(label->pos(), QSize(width + 1, label->fontMetrics().height()));
        for (QWidget* other : controls()) {
            if (other == label) continue;
            QVERIFY2(!text.intersects(other->geometry()),
                     qPrintable(QStringLiteral("%1 (text %2 px from %3) reaches %4 at %5")
                                    .arg(label->objectName())
                                    .arg(width)
                                    .arg(label->x())
                                    .arg(other->objectName())
                                    .arg(other->x())));
        }
        if (label->buddy()) {
            const int gap = label->buddy()->x() - label->x() - width;
            qInfo("%s: text %d px, gap %d px", qPrintable(label->objectName()), width, gap);
        }
    }
}

void LayoutTest::nothingIsClipped() {
    const QRect client = Form1->rect();
    for (QWidget* control : controls()) {
        const QString name = control->objectName();
        QVERIFY2(client.contains(control->geometry()), qPrintable(name + " leaves the window"));
        if (auto* label = qobject_cast<TLabel*>(control)) {
            QVERIFY2(label->width() >= inkWidth(label, label->text()), qPrintable(name));
            QVERIFY2(label->height() >= label->fontMetrics().height(), qPrintable(name));
        } else {
            // Edit boxes and the button: room for a line of text inside the frame and margins.
            const QSize needed = control->minimumSizeHint();
            QVERIFY2(control->height() >= needed.height(), qPrintable(name));
            if (auto* button = qobject_cast<TButton*>(control)) {
                QVERIFY2(button->width() > inkWidth(button, button->text()), qPrintable(name));
            }
        }
    }
}

BREAKEVEN_TEST_MAIN(LayoutTest)
#include "layout_test.moc"
