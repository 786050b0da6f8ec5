// The calculator window as the program builds it: its description, its keys, and the whole road
// of a click. The test program is named BreakEven.tests, so the title is "Breakeven".
#include <QFile>
#include <QFontInfo>
#include <QStyle>
#include <QClipboard>
#include <QTest>
#include <QUiLoader>

#include "Unit1.h"
#include "modalwatcher.h"
#include "testmain.h"

using namespace breakeven;
using breakeven::test::ModalWatcher;

namespace {

// Expected both by the last row of the click table and by the test of empty boxes.
const QString fillMessage = QStringLiteral("Ошибка. Заполните начальные данные");

// The six result boxes as shown text, Edit5 to Edit10, so that a comparison covers rounding,
// exponent form and decimal separator as well as the values.
QStringList outputs() {
    return {Form1->Edit5->text(), Form1->Edit6->text(), Form1->Edit7->text(),
            Form1->Edit8->text(), Form1->Edit9->text(), Form1->Edit10->text()};
}

// Replaces the four input texts directly, with no key events and no move of the focus. `inputs`
// must hold four strings, in the order Edit1 to Edit4.
void type(const QStringList& inputs) {
    TEdit* boxes[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4};
    for (int i = 0; i < 4; ++i) boxes[i]->setText(inputs[i]);
}

}  // namespace

// QtTest calls init() before and cleanup() after each test, and again for each row of a test with
// a _data slot, so no test sees another's figures or focus. The window is reached through the
// global Form1, which the helpers above read too; they work only between those two calls.
class Unit1Test : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void theWindow();
    void theControls_data();
    void theControls();
    void theDescriptionOpensInDesigner();
    void startsEmptyWithTheCaretInEdit1();
    void tabVisitsElevenStopsAndWraps();
    void click_data();
    void click();
    void pastedPriceIsReadWhole();
    void emptyBoxesGiveOneFillMessage();
    void keysThatClickAndKeysThatDoNot();
    void separatorFollowsTheLocale();

private:
    int clickAndCount(QWidget* target, std::vector<test::SeenBox>* boxes = nullptr);
};

void Unit1Test::init() {
    Form1 = new TForm1;
    Form1->show();
    Form1->activateWindow();
    // The tests of focus and keys depend on this: QApplication::focusWidget() is null while no
    // window of the program is active.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void Unit1Test::cleanup() {
    delete Form1;
    Form1 = nullptr;
}

void Unit1Test::theWindow() {
    QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Расчет"));
    QCOMPARE(Form1->pos(), QPoint(221, 168));
    // On a screen of the designed density the window is as designed, whatever face draws it.
    QCOMPARE(Form1->size(), QSize(374, 381));
    // Equal minimum and maximum sizes are what keeps the window from being resized.
    QCOMPARE(Form1->minimumSize(), Form1->size());
    QCOMPARE(Form1->maximumSize(), Form1->size());
    QVERIFY(Form1->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(Form1->windowFlags() & Qt::WindowMaximizeButtonHint));
    // "MS Sans Serif" is missing: the first stand-in in which every label fits draws the texts,
    // the heading's own font too, still bold.
    QCOMPARE(QFontInfo(Form1->font()).family(), QStringLiteral("Liberation Sans Narrow"));
    // pixelSize() is -1 for a font set in points, so this also checks that the size was given in
    // pixels.
    QCOMPARE(Form1->font().pixelSize(), 11);
    QVERIFY(!QFontInfo(Form1->font()).bold());
    QCOMPARE(QFontInfo(Form1->Label1->font()).family(), QStringLiteral("Liberation Sans Narrow"));
    QCOMPARE(Form1->Label1->font().pixelSize(), 13);
    QVERIFY(QFontInfo(Form1->Label1->font()).bold());
    QCOMPARE(Form1->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    // The picture compiled in is the one the package installs for the menus (rendered from it).
    const auto pixels = [](const QImage& image) {
        // Premultiplied, a fully transparent pixel is zero whatever colour it carried, so two
        // pictures that look the same also compare the same.
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);  // clear is clear
    };
    const QImage installed(QStringLiteral(BREAKEVEN_INSTALLED_ICON));
    // Checked first, so that an icon file that cannot be read fails here and not as a difference
    // between pictures.
    QVERIFY(!installed.isNull());
    QCOMPARE(pixels(Form1->windowIcon().pixmap(QSize(32, 32)).toImage()), pixels(installed));
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));  // the classic look
}

void Unit1Test::theControls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");  // a label's size is its text's
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("buddy");
    QTest::addColumn<bool>("readOnly");

    // The zero size is never compared: theControls() holds a label against its own sizeHint()
    // instead. The heading, Label1, has no buddy, given as an empty name.
    auto label = [](const char* name, int left, int top, const char* text, const char* buddy,
                    const char* hint = "") {
        QTest::newRow(name) << name << QRect(left, top, 0, 0) << text << hint << buddy << false;
    };
    auto edit = [](const char* name, int left, int top, int width, bool readOnly) {
        // Values go in the order the columns were added, so the three empty strings are text, hint
        // and buddy.
        QTest::newRow(name) << name << QRect(left, top, width, 21) << ""
                            << ""
                            << "" << readOnly;
    };
    label("Label1", 32, 16, "Исходные значения", "");
    label("Label2", 32, 40, "Средняя цена тура", "Edit1");
    // Places are compared to the pixel: this label stands at 65 while its box is at 64.
    label("Label3", 32, 65, "Количество человек", "Edit2");
    label("Label4", 32, 88, "Переменные затраты", "Edit3");
    label("Label5", 32, 112, "Постоянные затраты", "Edit4", "Не зависят от объема продаж продукта");
    label("Label6", 32, 184, "Выручка", "Edit5");
    label("Label7", 32, 216, "Маржинальный доход", "Edit6",
          "Показывает чистую прибыль от продажи тура");
    label("Label8", 32, 248, "Прибыль", "Edit7");
    label("Label9", 32, 280, "Попрог рентабельности", "Edit8",
          "Показывает критический объем выручки от реализации тура, при котором прибыль будет "
          "равна нулю");
    label("Label10", 32, 312, "Запас финансовой прочности", "Edit9");
    label("Label11", 32, 344, "Критическое количество покупателей", "Edit10",
          "Показывает при каком количестве покупателей тур начинает приносить прибыль. На графике "
          "безубыточности Qкрит. точка пересечения прямой общих издержек и прямой выручки");
    edit("Edit1", 152, 40, 201, false);
    edit("Edit2", 152, 64, 201, false);
    edit("Edit3", 152, 88, 201, false);
    edit("Edit4", 152, 112, 201, false);
    QTest::newRow("Button1") << "Button1" << QRect(96, 144, 169, 33) << "Произвести расчет"
                             << ""
                             << "" << false;
    edit("Edit5", 232, 184, 121, true);
    edit("Edit6", 232, 216, 121, true);
    edit("Edit7", 232, 248, 121, true);
    edit("Edit8", 232, 280, 121, true);
    edit("Edit9", 232, 312, 121, true);
    edit("Edit10", 232, 344, 121, true);
}

void Unit1Test::theControls() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(QString, buddy);
    QFETCH(bool, readOnly);
    // Looking at direct children only also makes pos() below relative to the window itself, as the
    // table's places are.
    auto* control = Form1->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(control);
    QCOMPARE(control->pos(), place.topLeft());
    QCOMPARE(control->toolTip(), hint);
    if (auto* label = qobject_cast<TLabel*>(control)) {
        QCOMPARE(label->text(), text);
        // A label is as large as its text needs in the font in use, so no fixed size could be
        // expected here.
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->buddy() ? label->buddy()->objectName() : QString(), buddy);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else {
        QCOMPARE(control->size(), place.size());
    }
    // The read-only flag is checked for edit boxes alone, as the buddy is for labels; in the
    // button's row both are only fillers.
    if (auto* edit = qobject_cast<TEdit*>(control)) {
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->isReadOnly(), readOnly);
    }
    if (auto* button = qobject_cast<TButton*>(control)) QCOMPARE(button->text(), text);
}

// Qt's own loader (as Designer) reads the same file: every control, in its place.
void Unit1Test::theDescriptionOpensInDesigner() {
    QFile file(QStringLiteral(":/Unit1.ui"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QUiLoader loader;
    // Loaded without a parent, the widget belongs to the caller, hence the unique_ptr.
    std::unique_ptr<QWidget> designed(loader.load(&file));
    QVERIFY2(designed, qPrintable(loader.errorString()));
    const auto children = designed->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Eleven labels, ten edit boxes and the button.
    QCOMPARE(children.size(), 22);
    for (QWidget* child : children) {
        auto* ours = Form1->findChild<QWidget*>(child->objectName(), Qt::FindDirectChildrenOnly);
        QVERIFY2(ours, qPrintable(child->objectName()));
        QCOMPARE(child->pos(), ours->pos());
        // The loader makes the class the file names, the program one derived from it, so the
        // loaded class must be the immediate base of ours. A further class between the two would
        // fail this.
        QCOMPARE(QString(child->metaObject()->className()),
                 QString(ours->metaObject()->superClass()->className()));
    }
}

void Unit1Test::startsEmptyWithTheCaretInEdit1() {
    for (TEdit* box : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4})
        QVERIFY(box->text().isEmpty());
    // QStringList(6) is six null strings; QString compares null and empty as equal, so this means
    // six empty boxes.
    QCOMPARE(outputs(), QStringList(6));
    QVERIFY(Form1->Button1->isEnabled());
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
}

void Unit1Test::tabVisitsElevenStopsAndWraps() {
    // The read-only result boxes are stops as well, after the button; labels are not.
    const QList<QWidget*> stops = {Form1->Edit1,   Form1->Edit2, Form1->Edit3, Form1->Edit4,
                                   Form1->Button1, Form1->Edit5, Form1->Edit6, Form1->Edit7,
                                   Form1->Edit8,   Form1->Edit9, Form1->Edit10};
    // The focus starts on Edit1, so the first Tab must reach stops[1]. At i = 11 the remainder is
    // 0: from Edit10 the focus wraps to Edit1.
    for (int i = 1; i <= 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stops[i % 11]);
    }
    // The loop above ended on Edit1, so the first step back must wrap to Edit10, index 10, and the
    // last returns to Edit1. Qt reports Shift+Tab as Key_Backtab with Shift still held.
    for (int i = 10; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), stops[i]);
    }
}

void Unit1Test::click_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("figures");  // empty when a box is shown instead
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("icon");

    const int error = QMessageBox::Critical;
    // A row expects either six figures or one box, never both; click() tells them apart by whether
    // the box text is empty.
    auto computes = [](const char* row, QStringList inputs, QStringList figures) {
        QTest::newRow(row) << inputs << figures << QString() << 0;
    };
    auto fails = [error](const char* row, QStringList inputs, const char* message) {
        QTest::newRow(row) << inputs << QStringList() << QString::fromUtf8(message) << error;
    };
    // Revenue is 1000 * 20 = 20000; less 5000 it is 15000, less 3000 more 12000. Then 3000 /
    // (15000 / 20000) = 4000, 5000 + 3000 = 8000 and 3000 / (1000 - 5000) = -0,75.
    computes("1000 20 5000 3000", {"1000", "20", "5000", "3000"},
             {"20000", "15000", "12000", "4000", "8000", "-0,75"});
    computes("15000 30 5000 150000", {"15000", "30", "5000", "150000"},
             {"450000", "445000", "295000", "151685,393258427", "155000", "15"});
    computes("a fractional price", {"2500,5", "12", "7000", "12000"},
             {"30006", "23006", "11006", "15651,221420499", "19000", "-2,66696299588843"});
    // Revenue is 1e-310, below the smallest normal double (about 2.2e-308), so it keeps fewer
    // digits and shows as 9,99999999999997E-311. The quotient -5 / 1e-310 is about -5e310, past
    // the largest double, yet 100 divided by it, about -2e-309, must still come out and not an
    // overflow or zero.
    computes("the threshold's quotient beyond the double range", {"1e-300", "1e-10", "5", "100"},
             {"9,99999999999997E-311", "-5", "-105", "-1,99999999999999E-309", "105", "-20"});
    computes("costs pasted with 100000 leading zeros, beyond QLineEdit's default limit",
             {"1000", "20", QString(100000, u'0') + QStringLiteral("5000"), "3000"},
             {"20000", "15000", "12000", "4000", "8000", "-0,75"});
    // Here 500 is divided by 100 - 100. With no fixed costs, in the next row, the same step is 0 /
    // 0, which has a message of its own.
    fails("price equals variable costs", {"100", "10", "100", "500"},
          "Floating point division by zero.");
    fails("and no fixed costs", {"100", "10", "100", "0"}, "Invalid floating point operation.");
    // Marginal income is -100 and is divided by a revenue of 0; in the next row both are 0.
    fails("zero revenue", {"0", "10", "100", "500"}, "Floating point division by zero.");
    fails("zero revenue and marginal income", {"0", "10", "0", "500"},
          "Invalid floating point operation.");
    fails("revenue overflows", {"1e200", "1e200", "1", "1"}, "Floating point overflow.");
    fails("price beyond the double range", {"1e400", "1", "1", "1"}, "Floating point overflow.");
    // The revenue is tiny but valid; it is 1000000000 / 1e-310, about 1e319, that leaves the
    // double range.
    fails("critical number overflows", {"1e-310", "1", "0", "1000000000"},
          "Floating point overflow.");
    fails("a point where the separator is a comma", {"12.5", "1", "1", "1"},
          "'12.5' is not a valid floating point value.");
    // Both costs are read as whole numbers, so even the right separator is refused there, while
    // price and count accept it.
    fails("a fraction in the costs", {"10", "10", "12,5", "1"},
          "'12,5' is not a valid integer value.");
    fails("a space for the fixed costs", {"10", "10", "100", " "},
          "' ' is not a valid integer value.");
    // The tags must reach the box, and then the message, as plain characters: neither may render
    // them.
    fails("text typed as rich text", {"10", "<b>10</b>", "1", "1"},
          "'<b>10</b>' is not a valid floating point value.");
    // "abc" is no number either, but the empty second box must be reported before any text is
    // converted, and by a box without an icon.
    QTest::newRow("the fill check comes first") << QStringList{"abc", "", "1", "1"} << QStringList()
                                                << fillMessage << int(QMessageBox::NoIcon);
}

// Every click starts from six figures of an earlier calculation, which only a completed one
// replaces; after a box the window takes the next click normally.
void Unit1Test::click() {
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, figures);
    QFETCH(QString, box);
    QFETCH(int, icon);

    const QStringList earlier = {"1", "2", "3", "4"};
    type(earlier);
    QCOMPARE(clickAndCount(Form1->Button1), 0);
    const QStringList old = outputs();
    // From 1, 2, 3 and 4: 1 * 2 = 2, 2 - 3 = -1, -1 - 4 = -5, 4 / (-1 / 2) = -8, 3 + 4 = 7 and 4 /
    // (1 - 3) = -2. All six differ from empty, so a failed click that clears or partly overwrites
    // them shows below.
    QCOMPARE(old, (QStringList{"2", "-1", "-5", "-8", "7", "-2"}));

    type(inputs);
    std::vector<test::SeenBox> boxes;
    QCOMPARE(clickAndCount(Form1->Button1, &boxes), box.isEmpty() ? 0 : 1);
    QCOMPARE(outputs(), box.isEmpty() ? figures : old);
    // A click leaves the inputs as typed, without trimming or reformatting, whether it succeeds or
    // fails.
    QCOMPARE(QStringList({Form1->Edit1->text(), Form1->Edit2->text(), Form1->Edit3->text(),
                          Form1->Edit4->text()}),
             inputs);
    if (!box.isEmpty()) {
        QCOMPARE(boxes[0].text, box);
        QCOMPARE(int(boxes[0].icon), icon);
        QCOMPARE(boxes[0].title, QStringLiteral("Breakeven"));
        QCOMPARE(boxes[0].shownWithoutIsolation(), box);
        QCOMPARE(boxes[0].buttons, QStringList{QStringLiteral("OK")});
        // Both Enter and Escape must dismiss the box.
        QVERIFY(boxes[0].okIsDefault);
        QVERIFY(boxes[0].okIsEscape);
        // Activation comes back from the window system some time after the box closes, so it is
        // waited for; only then can the focus be read.
        QTRY_VERIFY(Form1->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    }

    type({"1000", "20", "5000", "3000"});
    QCOMPARE(clickAndCount(Form1->Button1), 0);
    QCOMPARE(outputs(), (QStringList{"20000", "15000", "12000", "4000", "8000", "-0,75"}));
}

// Pasted, the box holds only the end of so long a text, around the caret; the figures come from
// all of it.
void Unit1Test::pastedPriceIsReadWhole() {
    type({"", "20", "5000", "3000"});
    // The digits come first and the spaces after them, so the part the box keeps is spaces alone.
    // A price read from the visible text would fail.
    QGuiApplication::clipboard()->setText(QStringLiteral("1000") + QString(100000, u' '));
    Form1->Edit1->setFocus(Qt::MouseFocusReason);
    QTest::keySequence(Form1->Edit1, QKeySequence::Paste);
    QCOMPARE(clickAndCount(Form1->Button1), 0);
    QCOMPARE(outputs(), (QStringList{"20000", "15000", "12000", "4000", "8000", "-0,75"}));
}

void Unit1Test::emptyBoxesGiveOneFillMessage() {
    std::vector<test::SeenBox> boxes;
    QCOMPARE(clickAndCount(Form1->Button1, &boxes), 1);
    QCOMPARE(boxes[0].text, fillMessage);
    QCOMPARE(boxes[0].icon, QMessageBox::NoIcon);
    QCOMPARE(outputs(), QStringList(6));
    // Each pass empties one box and fills the other three; one message must come up and no figure
    // may be written.
    for (int empty = 0; empty < 4; ++empty) {  // whichever box is the empty one
        QStringList inputs = {"1000", "20", "5000", "3000"};
        inputs[empty].clear();
        type(inputs);
        QCOMPARE(clickAndCount(Form1->Button1), 1);
        QCOMPARE(outputs(), QStringList(6));
    }
}

void Unit1Test::keysThatClickAndKeysThatDoNot() {
    type({"1000", "20", "5000", "3000"});
    // Lives through the whole test, so a box brought up by any of the keys below is counted at the
    // end.
    ModalWatcher watcher;
    Form1->Edit4->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form1->Edit4, Qt::Key_Return);
    QTest::keyClick(Form1->Edit4, Qt::Key_Escape);
    // Still empty, so Return in an edit box does not press the button. That Escape does not close
    // the window is checked last.
    QCOMPARE(outputs(), QStringList(6));
    QTest::keyClick(Form1->Edit4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->Button1);
    QTest::keyClick(Form1->Button1, Qt::Key_Return);
    QCOMPARE(Form1->Edit5->text(), QStringLiteral("20000"));
    // A new price makes the second result differ: 2000 * 20 = 40000, where a Space that did
    // nothing would leave 20000.
    Form1->Edit1->setText(QStringLiteral("2000"));
    QTest::keyClick(Form1->Button1, Qt::Key_Space);
    QCOMPARE(Form1->Edit5->text(), QStringLiteral("40000"));
    QVERIFY(watcher.boxes().empty());
    QVERIFY(Form1->isVisible());
}

// A separator announced while the program runs is used for reading and writing by the next click.
void Unit1Test::separatorFollowsTheLocale() {
    const QByteArray saved = qgetenv("LC_ALL");
    QEvent change(QEvent::LocaleChange);
    qputenv("LC_ALL", "C.UTF-8");
    // sendEvent() delivers before it returns, so the new separator is in force for the click
    // below.
    QCoreApplication::sendEvent(Application, &change);
    type({"2500.5", "12", "7000", "12000"});
    const int boxes = clickAndCount(Form1->Button1);
    // The locale is put back before the checks, because a failing QCOMPARE leaves the function at
    // once and would skip it.
    qputenv("LC_ALL", saved);
    QCoreApplication::sendEvent(Application, &change);
    QCOMPARE(boxes, 0);
    // The same numbers as the row "a fractional price", now read and written with a point.
    QCOMPARE(Form1->Edit8->text(), QStringLiteral("15651.221420499"));
}

// Clicks `target` and returns how many message boxes came up, copying them to `boxes` when given.
// The watcher has to exist before the click: a modal box runs its own event loop inside
// mouseClick(), which does not return until the box is closed.
int Unit1Test::clickAndCount(QWidget* target, std::vector<test::SeenBox>* boxes) {
    ModalWatcher watcher;
    QTest::mouseClick(target, Qt::LeftButton);
    if (boxes) *boxes = watcher.boxes();
    return static_cast<int>(watcher.boxes().size());
}

BREAKEVEN_TEST_MAIN(Unit1Test)
#include "unit1_test.moc"
