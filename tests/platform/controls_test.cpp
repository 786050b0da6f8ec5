// The edit boxes and the button in a shown window: focus, selection, read-only boxes, keys.
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "../form/pastecases.h"
#include "tbutton.h"
#include "tedit.h"
#include "testform.h"
#include "testmain.h"

using namespace breakeven;
using breakeven::test::fixtureForm;
using breakeven::test::TestForm;

// Drives the fixture form's edit boxes and button with synthetic key, mouse, clipboard and drop
// events, then checks focus, selection, text and drawn pixels. The test framework calls init()
// before a test function, and again before each row of its table, so a run starts with a newly
// built, active form and a click count of zero; cleanup() destroys that form. The clipboard is
// outside the form and keeps its content between runs, so a test that depends on it fills it
// first. Functions ending in _data only fill the table for the function of the same name.
class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void focusStartsInTheFirstStop();
    void tabAndShiftTabWrap();
    void keyboardEntrySelectsAllMouseClickPlacesCaret();
    void windowActivationSelectsAll();
    void readOnlyBoxRefusesChanges_data();
    void readOnlyBoxRefusesChanges();
    void readOnlyBoxRefusesDrops();
    void readOnlyBoxSelectsAndCopies();
    void readOnlyBoxShowsCaret();
    void readOnlyBoxHasInputColours();
    void keysOnTheButton_data();
    void keysOnTheButton();
    void writtenTextShowsItsStart_data();
    void writtenTextShowsItsStart();
    void pasteTakesTheFirstLine_data();
    void contextMenuInTheUsersLanguage();
    void pasteTakesTheFirstLine();

private:
    // Looks the box up in the current form, so it may be called only between init() and cleanup(),
    // while form_ is set.
    TEdit* edit(const char* name) { return form_->component<TEdit>(name); }

    // Its click handler captures this and writes to clicks_, so the form must not outlive the test
    // object.
    std::unique_ptr<TestForm> form_;
    int clicks_ = 0;
};

void ControlsTest::init() {
    // One test object runs all the functions, so the count would otherwise carry over from the run
    // before.
    clicks_ = 0;
    form_ = std::make_unique<TestForm>(
        fixtureForm(), std::map<QString, TForm::Handler>{
                           {QStringLiteral("Button1Click"), [this](TObject*) { ++clicks_; }}});
    form_->show();
    form_->activateWindow();
    // Key presses and QApplication::focusWidget() depend on an active window. If the wait fails
    // here, the framework does not run the test function on a form without focus.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void ControlsTest::cleanup() {
    // Destroying the form here, and not by the assignment in init(), keeps two forms from existing
    // at once: make_unique would build the new one before the old one is released.
    form_.reset();
}

void ControlsTest::focusStartsInTheFirstStop() {
    QCOMPARE(QApplication::focusWidget(), edit("Edit1"));
}

void ControlsTest::tabAndShiftTabWrap() {
    // In tab order, beginning with the box that has the focus when the form is shown; both loops
    // below count from that start.
    const QList<QWidget*> stops = {edit("Edit1"), edit("Edit2"),
                                   form_->component<TButton>("Button1"), edit("Edit3")};
    // The remainder closes the circle: with four stops, i = 1, 2, 3, 4 expects stops 1, 2, 3, 0,
    // so the loop ends on Edit1 again, where the backward loop has to begin.
    for (int i = 1; i <= stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stops[i % stops.size()]);
    }
    for (int i = stops.size() - 1; i >= 0; --i) {
        // Qt delivers Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), stops[i]);
    }
}

void ControlsTest::keyboardEntrySelectsAllMouseClickPlacesCaret() {
    edit("Edit1")->setText(QStringLiteral("1000"));
    edit("Edit2")->setText(QStringLiteral("20"));
    edit("Edit2")->setSelection(0, 1);  // a partial selection is replaced by the whole text
    QTest::keyClick(edit("Edit1"), Qt::Key_Tab);
    QCOMPARE(edit("Edit2")->selectedText(), QStringLiteral("20"));
    QTest::keyClick(edit("Edit2"), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(edit("Edit1")->selectedText(), QStringLiteral("1000"));

    // The point is 10 pixels from the right edge, well past the two digits, so the caret lands
    // behind the last one, at position 2.
    QTest::mouseClick(edit("Edit2"), Qt::LeftButton, {}, QPoint(edit("Edit2")->width() - 10, 10));
    QCOMPARE(QApplication::focusWidget(), edit("Edit2"));
    QVERIFY(!edit("Edit2")->hasSelectedText());
    QCOMPARE(edit("Edit2")->cursorPosition(), 2);
}

void ControlsTest::windowActivationSelectsAll() {
    edit("Edit2")->setText(QStringLiteral("20"));
    // Entering by mouse leaves nothing selected, so a selection found at the end can only come
    // from the window's activation.
    QTest::mouseClick(edit("Edit2"), Qt::LeftButton, {}, QPoint(5, 10));
    QVERIFY(!edit("Edit2")->hasSelectedText());

    QWidget other;  // another program's window, as far as the form can tell
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), edit("Edit2"));  // the control that had the focus
    QCOMPARE(edit("Edit2")->selectedText(), QStringLiteral("20"));
}

void ControlsTest::readOnlyBoxRefusesChanges_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("typing") << QKeySequence(Qt::Key_5);
    QTest::newRow("backspace") << QKeySequence(Qt::Key_Backspace);
    QTest::newRow("delete") << QKeySequence(Qt::Key_Delete);
    QTest::newRow("paste") << QKeySequence(QKeySequence::Paste);
    QTest::newRow("shift+insert paste") << QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("cut") << QKeySequence(QKeySequence::Cut);
    QTest::newRow("delete to the end") << QKeySequence(Qt::CTRL | Qt::Key_K);
}

void ControlsTest::readOnlyBoxRefusesChanges() {
    // The row's keys meet "123" with only the "2" selected and "9" on the clipboard. In an input
    // box, typing would give "153", pasting "193", and cutting "13" with "2" on the clipboard, so
    // a change that slips through shows in one of the two comparisons.
    QFETCH(QKeySequence, keys);
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    TEdit* box = edit("Edit3");
    box->setUtf8Text("123");  // the program's own write
    box->setFocus(Qt::TabFocusReason);
    box->setSelection(1, 1);
    QTest::keySequence(box, keys);
    QCOMPARE(box->text(), QStringLiteral("123"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("9"));  // cut copies nothing
}

void ControlsTest::readOnlyBoxRefusesDrops() {
    TEdit* box = edit("Edit3");
    box->setUtf8Text("123");
    // The events keep only a pointer to this object, so it has to outlive them.
    QMimeData data;
    data.setText(QStringLiteral("9"));
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    QCOMPARE(box->text(), QStringLiteral("123"));

    // The same drop changes an input box: the event itself is a real drop.
    QDragEnterEvent enterInput(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Carries the same text to the same point as above; since this box accepts it, the refusal by
    // Edit3 is due to the box and not to the event.
    QApplication::sendEvent(edit("Edit1"), &enterInput);
    QVERIFY(enterInput.isAccepted());
}

void ControlsTest::readOnlyBoxSelectsAndCopies() {
    TEdit* box = edit("Edit3");
    box->setUtf8Text("20000");
    auto* button = form_->component<TButton>("Button1");
    button->setFocus(Qt::TabFocusReason);
    // Edit3 follows the button in the tab order, so the box is entered by keyboard, which selects
    // its whole text even though it is read-only.
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), QStringLiteral("20000"));
    // Home drops the full selection and puts the caret at 0; two steps right with Shift then
    // select the first two characters of "20000".
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("20"));
    QTest::keySequence(box, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("20"));
}

// Columns dark from top to bottom of the text line: the caret (digits are shorter).
static QList<int> caretColumns(QWidget* box) {
    // Works on the drawn picture, frame included, so the caret is found by what is visible and not
    // by what the box reports.
    const QImage image = box->grab().toImage();
    const int lineHeight = box->fontMetrics().height();
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) dark += qGray(image.pixel(x, y)) < 80;
        // The lower bound leaves out digits, and allows two pixels less than a full text line. The
        // upper bound leaves out columns dark over nearly the whole height, such as a side of the
        // frame: in a picture 21 pixels high, 19 dark pixels are already too many.
        if (dark >= lineHeight - 2 && dark < image.height() - 2) columns << x;
    }
    return columns;
}

// A read-only box draws the caret where an input box with the same text draws its own.
void ControlsTest::readOnlyBoxShowsCaret() {
    QList<int> caret[2];
    int i = 0;
    for (TEdit* box : {edit("Edit2"), edit("Edit3")}) {
        box->setUtf8Text("15");
        // Focus given with the mouse reason does not select the text as Tab does; the caret is
        // then set between the "1" and the "5" in both boxes.
        box->setFocus(Qt::MouseFocusReason);
        box->setCursorPosition(1);
        caret[i++] = caretColumns(box);
    }
    QVERIFY(edit("Edit3")->readOnlyCaretShown());
    // Without this check two empty lists would compare equal below, and the test would pass with
    // no caret drawn in either box.
    QCOMPARE(caret[0].size(), 1);
    QCOMPARE(caret[1], caret[0]);

    edit("Edit1")->setFocus(Qt::MouseFocusReason);
    // The caret has to go with the focus, although the text and the caret position stay.
    QVERIFY(caretColumns(edit("Edit3")).isEmpty());
}

void ControlsTest::readOnlyBoxHasInputColours() {
    // Neither box has the focus here, as it starts in Edit1, so no caret or selection gets into
    // the pictures.
    const QImage input = edit("Edit2")->grab().toImage();
    const QImage output = edit("Edit3")->grab().toImage();
    // Single pixels are compared, each at the middle of its own box, so the boxes need not be of
    // equal size.
    QCOMPARE(output.pixel(output.width() / 2, output.height() / 2),
             input.pixel(input.width() / 2, input.height() / 2));
    QCOMPARE(output.pixel(0, 0), input.pixel(0, 0));  // the sunken frame
}

void ControlsTest::keysOnTheButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    // Enter counts as a click only when the button itself has the focus; from an edit box it must
    // not reach the button.
    QTest::newRow("Enter in an edit box") << "Edit2" << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter in an edit box") << "Edit2" << int(Qt::Key_Enter) << 0;
    QTest::newRow("Enter on the button") << "Button1" << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad Enter on the button") << "Button1" << int(Qt::Key_Enter) << 1;
    QTest::newRow("Space on the button") << "Button1" << int(Qt::Key_Space) << 1;
    QTest::newRow("Esc on the button") << "Button1" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Esc in an edit box") << "Edit2" << int(Qt::Key_Escape) << 0;
}

void ControlsTest::keysOnTheButton() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, clicks);
    // Looked up as a plain QWidget because the row may name an edit box or the button.
    auto* target = form_->findChild<QWidget*>(focus);
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(clicks_, clicks);
    // Esc must neither click nor close the window, which a dialog would do.
    QVERIFY(form_->isVisible());
}

static QRect caretRect(QWidget* box) {
    // Asks through the public input method query, since QLineEdit's own cursorRect() is protected.
    // The result is in the box's coordinates, so its centre can serve directly as the point of a
    // click or a drop at the caret.
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

void ControlsTest::writtenTextShowsItsStart_data() {
    QTest::addColumn<QString>("figure");
    QTest::newRow("a negative fraction") << "-0,00142857142857143";
    QTest::newRow("an exponent") << "9,99999999999997E-311";
}

// What the box draws, not only its text: the start of a figure too long for the box looks as the
// same start does alone.
void ControlsTest::writtenTextShowsItsStart() {
    QFETCH(QString, figure);
    TEdit* box = edit("Edit3");
    const QString start = figure.left(5);
    box->setUtf8Text(start.toStdString());
    box->setCursorPosition(0);
    // With the caret at 0, its left edge tells where the text begins inside the frame and margins.
    const int textLeft = caretRect(box).left();
    const QImage alone = box->grab().toImage();
    box->setUtf8Text(figure.toStdString());
    // The caret is deliberately not moved after the write: setUtf8Text() by itself has to leave
    // the start of the figure in view.
    const QImage written = box->grab().toImage();
    QCOMPARE(box->text(), figure);
    // Up to the end of the fourth character; the fifth may be joined to the sixth when drawn.
    const int width = textLeft + box->fontMetrics().horizontalAdvance(start.left(4));
    // Keeps the left part of a picture at full height. For "-0,00142857142857143" the short text
    // is "-0,00", and the part compared ends after "-0,0".
    const auto startOf = [width](const QImage& image) {
        return image.copy(0, 0, width, image.height());
    };
    QCOMPARE(startOf(written), startOf(alone));

    // The comparison sees a scrolled box: the figure is too long for it.
    box->setCursorPosition(figure.size());
    QVERIFY(startOf(box->grab().toImage()) != startOf(alone));
}

// The table every backend's boxes are tested with.
void ControlsTest::pasteTakesTheFirstLine_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("before");  // the caret after its first character
    QTest::addColumn<QString>("after");
    // The length is passed along, so the text is not cut at a zero character.
    const auto qt = [](const std::u16string& text) {
        return QString::fromUtf16(text.data(), qsizetype(text.size()));
    };
    for (const test::PasteCase& c : test::pasteCases())
        QTest::newRow(c.name.c_str()) << qt(c.clipboard) << qt(c.before) << qt(c.after);
}

// Every way of pasting: the paste keys, the context menu, the middle button, a drop.
void ControlsTest::pasteTakesTheFirstLine() {
    QFETCH(QString, clipboard);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TEdit* box = edit("Edit1");
    // Run before each route, so that a paste starts from the same text and not from the result of
    // the previous route. The caret goes behind the first character, or to 0 in an empty box,
    // where there is no position 1; the mouse reason avoids selecting the text, which the paste
    // would replace.
    const auto prepare = [&] {
        box->setText(before);
        box->setFocus(Qt::MouseFocusReason);
        box->setCursorPosition(before.isEmpty() ? 0 : 1);
    };
    QGuiApplication::clipboard()->setText(clipboard);
    const QList<QPair<const char*, std::function<void()>>> routes = {
        {"Ctrl+V", [&] { QTest::keySequence(box, QKeySequence::Paste); }},
        {"Shift+Insert",
         [&] { QTest::keySequence(box, QKeySequence(Qt::SHIFT | Qt::Key_Insert)); }},
        {"the menu's Paste",
         [&] {
             // The caller owns the menu that createContextMenu() returns.
             std::unique_ptr<QMenu> menu(box->createContextMenu());
             // The label comes from Qt's own translation, so the entry is found in whatever
             // language the test runs. Only the beginning is compared, as the action's text can go
             // on with the shortcut.
             const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
             for (QAction* action : menu->actions())
                 if (action->text().startsWith(paste)) action->trigger();
         }},
        {"a drop",
         [&] {
             QMimeData data;
             data.setText(clipboard);
             // Dropping at the caret puts the text where the paste keys would, so one expected
             // result fits all the routes.
             const QPoint at = caretRect(box).center();
             QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &enter);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box, &drop);
         }},
    };
    for (const auto& [route, paste] : routes) {
        prepare();
        paste();
        // The message names the route, as the table row alone would not tell which of them failed.
        QVERIFY2(box->wholeText() == after, route);
        QVERIFY2(box->utf8Text() == after.toStdString(), route);
    }
    // Middle-button paste takes its text from the separate selection clipboard, which not every
    // platform has.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        QGuiApplication::clipboard()->setText(clipboard, QClipboard::Selection);
        prepare();
        QTest::mouseClick(box, Qt::MiddleButton, {}, caretRect(box).center());
        QCOMPARE(box->wholeText(), after);
    }
}

// CTest starts this test under LC_ALL=ru_RU.UTF-8: Undo, Cut, Copy, Paste, Delete, Select All.
void ControlsTest::contextMenuInTheUsersLanguage() {
    std::unique_ptr<QMenu> menu(edit("Edit1")->createContextMenu());
    const auto isCyrillic = [](QChar c) { return c.script() == QChar::Script_Cyrillic; };
    int entries = 0;
    for (QAction* action : menu->actions()) {
        // A separator has no text and would fail the check for Cyrillic letters.
        if (action->isSeparator()) continue;
        ++entries;
        const QString text = action->text();
        // One Cyrillic letter is enough, because a shortcut shown in the entry keeps its Latin
        // letters.
        QVERIFY2(std::any_of(text.cbegin(), text.cend(), isCyrillic), qPrintable(text));
    }
    // Also keeps an empty menu from passing, since the loop would then have checked nothing.
    QCOMPARE(entries, 7);
}

BREAKEVEN_TEST_MAIN(ControlsTest)
#include "controls_test.moc"
