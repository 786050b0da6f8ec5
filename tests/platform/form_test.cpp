// Reading a form description: what it sets, what makes it damaged, and the layout on screens
// whose text height or density differs from the design.
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <cmath>

#include "form/scaling.h"
#include "form/windowplan.h"
#include "tbutton.h"
#include "tedit.h"
#include "testform.h"
#include "testmain.h"
#include "textmetrics.h"
#include "tlabel.h"

using namespace breakeven;
using breakeven::test::fixtureForm;
using breakeven::test::TestForm;

// Builds forms from descriptions held in memory and compares the windows with the design's
// figures, or the error with the expected message. The descriptions come from fixtureForm(),
// unchanged or with one fragment replaced, and a damaged one has to surface as an EFormError out
// of the form's constructor. Layout is checked against fixed numbers, against the plan computed
// from the same description, and against a scale taken from the font. Tests tied to one density or
// screen size skip themselves elsewhere, so a single run does not cover them all; the tests share
// no state.
class FormTest : public QObject {
    Q_OBJECT
private slots:
    void readsTheWindowAndItsControls();
    void damagedDescriptionFails_data();
    void damagedDescriptionFails();
    void missingDescriptionFails();
    void fontHeightOnAnotherDensity_data();
    void fontHeightOnAnotherDensity();
    void layoutAsDesigned_data();
    void layoutAsDesigned();
    void theWindowIsItsPlan();
    void layoutOnA120DpiScreen();
    void positionInScreenPixels();
    void keptOnASmallScreen();
};

void FormTest::readsTheWindowAndItsControls() {
    TestForm form(fixtureForm());
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Окно"));
    QCOMPARE(form.pos(), QPoint(221, 168));
    QCOMPARE(form.size(), QSize(374, 381));
    QCOMPARE(form.minimumSize(), form.maximumSize());  // not resizable
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Font heights are checked in pixels, as a size in points would give another height on a
    // screen of another density.
    QCOMPARE(form.font().pixelSize(), 11);

    auto* heading = form.component<TLabel>("Label1");
    QVERIFY(heading->font().bold());
    QCOMPARE(heading->font().pixelSize(), 13);
    QCOMPARE(heading->pos(), QPoint(32, 16));

    auto* label = form.component<TLabel>("Label2");
    QCOMPARE(label->text(), QStringLiteral("Plain <b>label</b>"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->buddy(), form.component<TEdit>("Edit1"));
    QVERIFY(!label->font().bold());                       // the window's font, not the heading's
    QCOMPARE(label->width(), label->sizeHint().width());  // sized to its text

    QCOMPARE(form.component<TLabel>("Label3")->toolTip(), QStringLiteral("First hint"));
    QCOMPARE(form.component<TEdit>("Edit1")->geometry(), QRect(152, 40, 201, 21));
    QVERIFY(!form.component<TEdit>("Edit1")->isReadOnly());
    QVERIFY(form.component<TEdit>("Edit3")->isReadOnly());
    QCOMPARE(form.component<TButton>("Button1")->text(), QStringLiteral("Go"));
    // This is the form's own record of the focus, which exists before the window is shown;
    // QApplication::focusWidget() would need an active window.
    QCOMPARE(form.focusWidget(), form.component<TEdit>("Edit1"));
}

void FormTest::damagedDescriptionFails_data() {
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QString>("expected");  // a part of the message

    const QByteArray good = fixtureForm();
    // Replaces each occurrence of the fragment in a copy of the good description. The fragment
    // must match the fixture's text exactly, spaces and line breaks included: if it is not found,
    // the description stays good and the row fails because the form is accepted.
    auto changed = [&good](const char* from, const char* to) {
        QByteArray bytes = good;
        bytes.replace(from, to);
        return bytes;
    };
    QTest::newRow("cut short") << good.left(good.size() / 2) << "Premature end of document";
    QTest::newRow("not a form") << QByteArray("<html/>") << "not a form description";
    QTest::newRow("empty") << QByteArray() << "not a form description";
    QTest::newRow("text after the end") << good + "<ui>"
                                        << "line";
    // QSpinBox is a real Qt class, so the row shows that being a Qt widget is not enough to be
    // accepted.
    QTest::newRow("unknown class")
        << changed(R"(class="TEdit" name="Edit2")", R"(class="QSpinBox" name="Edit2")")
        << "class QSpinBox not found";
    // The fragment takes in the caption "Go" so that it hits the button's text property and not
    // that of a label.
    QTest::newRow("unknown property")
        << changed(R"(<property name="text"><string>Go)", R"(<property name="colour"><string>Go)")
        << "property colour of Button1 cannot be set";
    // The closing tags belong to the fragment because they tie it to the last control of the
    // window, Edit3.
    QTest::newRow("value of the wrong type")
        << changed("<bool>true</bool></property>\n  </widget>\n </widget>",
                   "<string>yes</string></property>\n  </widget>\n </widget>")
        << "property readOnly of Edit3 cannot be set";
    QTest::newRow("bad number") << changed("<x>152</x>", "<x>1S2</x>") << "not a whole number";
    QTest::newRow("missing buddy")
        << changed("<cstring>Edit1</cstring>", "<cstring>Edit9</cstring>")
        << "buddy Edit9 of Label2 does not exist";
    QTest::newRow("missing tab stop")
        << changed("<tabstop>Edit2</tabstop>", "<tabstop>Edit9</tabstop>")
        << "tab stop Edit9 does not exist";
    // The description names a handler Other, while the test binds only Button1Click.
    QTest::newRow("unbound handler")
        << fixtureForm(QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Other()"))
        << "no handler Other";
    // The replacement repeats the opening tag of Edit1 after the layout, so the XML stays well
    // formed and the layout is the only thing to object to.
    QTest::newRow("layout") << changed("<widget class=\"TEdit\" name=\"Edit1\">",
                                       "<layout class=\"QGridLayout\" name=\"grid\"/><widget "
                                       "class=\"TEdit\" name=\"Edit1\">")
                            << "layouts are not supported";
}

void FormTest::damagedDescriptionFails() {
    QFETCH(QByteArray, description);
    QFETCH(QString, expected);
    try {
        // The button's handler is bound so that its absence cannot be the error in rows that
        // damage something else.
        TestForm form(description, {{QStringLiteral("Button1Click"), [](TObject*) {}}});
        // Reached only if the constructor did not throw. Just EFormError is caught below, so an
        // exception of another type does not pass for the expected one.
        QFAIL("the description was accepted");
    } catch (const EFormError& error) {
        const QString message = QString::fromStdString(error.message());
        QVERIFY2(message.contains(expected), qPrintable(message));
    }
}

// A unit whose description is not built into the program.
void FormTest::missingDescriptionFails() {
    struct Unit2 : TestForm {
        // Throws inside the constructor, so no Unit2 object comes into being and the line after
        // the declaration is not reached.
        Unit2() { loadFormResource("Unit2"); }
    };
    try {
        Unit2 form;
        QFAIL("a form was made without a description");
    } catch (const EFormError& error) {
        QCOMPARE(QString::fromStdString(error.message()),
                 QStringLiteral("Form description: :/Unit2.ui not found"));
    }
}

void FormTest::fontHeightOnAnotherDensity_data() {
    QTest::addColumn<int>("screenDensity");
    QTest::addColumn<int>("pixels");
    // The expected heights are 11 * density / 96, rounded: 120 gives 13.75 and so 14, 144 gives
    // 16.5 and so 17, 99 gives 11.34 and so 11, 72 gives 8.25 and so 8.
    QTest::newRow("the design's density") << 96 << 11;
    QTest::newRow("120 dpi") << 120 << 14;
    QTest::newRow("144 dpi, a half rounds up") << 144 << 17;
    QTest::newRow("99 dpi, where 8 points are 11 pixels too") << 99 << 11;
    QTest::newRow("72 dpi") << 72 << 8;
}

void FormTest::fontHeightOnAnotherDensity() {
    QFETCH(int, screenDensity);
    QFETCH(int, pixels);
    // The design's font is 11 pixels high for 8 points at 96 dpi; only the screen's density
    // varies.
    QCOMPARE(scaledFontPixelHeight(11, 8, 96, screenDensity), pixels);
}

// Whatever face draws the texts, the window on a screen of the design's density is as designed.
void FormTest::layoutAsDesigned_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("a face whose \"0\" is 13 high") << "DejaVu Sans Condensed";
    QTest::newRow("a face whose \"0\" is 13 high, wider") << "Liberation Sans";
    QTest::newRow("a missing face") << "MS Sans Serif";
}

void FormTest::layoutAsDesigned() {
    QFETCH(QString, family);
    // On another density the font's height changes and the layout with it, so the design's numbers
    // would not apply.
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchY() != 96)
        QSKIP("needs a 96 dpi screen");
    TestForm form(fixtureForm(family));
    QCOMPARE(form.size(), QSize(374, 381));
    QCOMPARE(form.component<TEdit>("Edit1")->geometry(), QRect(152, 40, 201, 21));
    QCOMPARE(form.component<TButton>("Button1")->geometry(), QRect(96, 144, 169, 33));
    QCOMPARE(form.component<TLabel>("Label2")->pos(), QPoint(32, 40));
    QCOMPARE(form.component<TLabel>("Label1")->font().pixelSize(), 13);
    QCOMPARE(form.pos(), QPoint(221, 168));  // never scaled
}

// Each control where the window's plan puts it, in the font it chooses, for the density of the
// screen the test runs on (see CMakeLists.txt).
void FormTest::theWindowIsItsPlan() {
    const QByteArray description = fixtureForm(QStringLiteral("MS Sans Serif"));
    // Parsed separately from the form, but from the same bytes, so the plan and the window have
    // one source.
    const FormDescription model = readFormDescription(description.toStdString());
    const int density = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    // The plan measures text through Qt, as faces differ in size and the plan must rest on those
    // the window is drawn with.
    const WindowPlan plan = planWindow(model, density, QtTextMetrics());
    TestForm form(description);
    QCOMPARE(form.size(), QSize(plan.client.width, plan.client.height));
    for (std::size_t i = 0; i < model.controls.size(); ++i) {
        const auto* control = form.component<QWidget>(model.controls[i].name.c_str());
        // The plan lists its controls in the order of the description, so one index serves both
        // lists.
        const PlannedControl& planned = plan.controls[i];
        const Rect& r = planned.rect;
        QCOMPARE(control->geometry(), QRect(r.x, r.y, r.width, r.height));
        // QFontInfo tells which font is really used, not which was asked for. That matters here
        // because the requested face may be missing and another one drawn in its place.
        const QFontInfo font(control->font());
        QCOMPARE(font.family(), QString::fromStdString(planned.font.family));
        QCOMPARE(font.pixelSize(), planned.font.pixelHeight);
        QCOMPARE(font.bold(), planned.font.bold);
    }
}

// Run with a 120 dpi screen (see CMakeLists.txt): the window font becomes 14 pixels high, and
// the layout follows the height of "0" in it.
void FormTest::layoutOnA120DpiScreen() {
    if (QGuiApplication::primaryScreen()->logicalDotsPerInchY() != 120)
        QSKIP("needs a 120 dpi screen");
    TestForm form(fixtureForm());
    QCOMPARE(form.font().pixelSize(), 14);
    const int height = textExtent(QFontMetrics(form.font()), QStringLiteral("0")).height();
    // With a height of 13 the scale would be 1, and the comparisons below could not tell a scaled
    // layout from an unscaled one.
    QVERIFY(height != 13);
    // Design lengths are multiplied by the height of "0" over 13, its height in the design. If "0"
    // were 16 high, 152 would become about 187.
    const LayoutScale scale{height, 13};
    QCOMPARE(form.component<TEdit>("Edit1")->pos(), QPoint(scale(152), scale(40)));
    QCOMPARE(form.component<TEdit>("Edit1")->width(), scale(201));
    QCOMPARE(form.size(), QSize(scale(374), scale(381)));
    // The heading's own font follows the layout's scale, whereas the window font above follows the
    // density: 11 * 120 / 96 = 13.75, so 14.
    QCOMPARE(form.component<TLabel>("Label1")->font().pixelSize(), scale(13));
    // The position is not scaled with the layout.
    QCOMPARE(form.pos(), QPoint(221, 168));
}

// Run at every scale factor (see CMakeLists.txt): the window's top-left corner is at the designed
// screen pixel, or the nearest one Qt can reach when the factor does not divide it.
void FormTest::positionInScreenPixels() {
    TestForm form(fixtureForm());
    form.show();
    const qreal factor = form.screen()->devicePixelRatio();
    // Qt reports the position in device-independent units; times the factor it is in screen
    // pixels, the unit of the design's 221 and 168.
    const QPointF pixels = QPointF(form.pos()) * factor;
    // Whole Qt units are a factor apart in screen pixels, so the nearest reachable one is at most
    // half a factor away. At factor 2, 221 lies between 220 and 222, off by 1, which is just
    // allowed; 168 is met exactly by 84.
    QVERIFY2(std::abs(pixels.x() - 221) <= factor / 2 && std::abs(pixels.y() - 168) <= factor / 2,
             qPrintable(QStringLiteral("at %1,%2 screen pixels, factor %3")
                            .arg(pixels.x())
                            .arg(pixels.y())
                            .arg(factor)));
}

// Run on an 800 x 600 screen at twice the size (see CMakeLists.txt), 400 x 300 to Qt: the window
// (374 x 381) keeps its height and is moved left just enough and up to the screen's top.
void FormTest::keptOnASmallScreen() {
    if (QGuiApplication::primaryScreen()->availableGeometry() != QRect(0, 0, 400, 300))
        QSKIP("needs a screen of 400 x 300 device-independent pixels");
    TestForm form(fixtureForm());
    form.show();
    QCOMPARE(form.size(), QSize(374, 381));
    // 400 - 374 = 26 is the rightmost place where the whole width fits; the designed 221 pixels,
    // about 110 units here, would run over the edge. The height of 381 exceeds 300 anyway, so the
    // top edge is kept in view at 0.
    QCOMPARE(form.pos(), QPoint(26, 0));
}

BREAKEVEN_TEST_MAIN(FormTest)
#include "form_test.moc"
