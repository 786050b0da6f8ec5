// Hints in a shown window: when they come, where, for how long, and what hides them. CTest gives
// the offscreen screen 1280 x 1024 pixels, as on a real desktop.
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include "hints.h"
#include "tedit.h"
#include "testform.h"
#include "testmain.h"
#include "tlabel.h"

using namespace breakeven;
using breakeven::test::fixtureForm;
using breakeven::test::TestForm;

// Rests a simulated pointer on the labels of a shown form and checks the hint window that the
// application-wide hints put up. Qt Test runs init() and cleanup() around every test function and
// data row, so each starts with a new active form and the pointer on neither label nor edit box.
// Tests that need a hint first wait until it is up, then act. A plain QVERIFY after the action
// demands the change at once, while QTRY_VERIFY_WITH_TIMEOUT allows for a timer.
class HintsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shownAfterRestBelowThePointer();
    void hiddenAfterItsTime();
    void hiddenAtOnce_data();
    void hiddenAtOnce();
    void nextHintAtOnce();
    void noHintWithoutText();
    void onlyWhileActive();
    void oneLineUnlessWiderThanTheScreen();
    void hiddenWhenItsControlGoes();

private:
    // Mapped to the form because mouse events go to its window, whose coordinates these are. The
    // name must be that of a TLabel on the form: the pointer is used unchecked.
    QPoint centreOf(const char* name) {
        auto* label = form_->component<TLabel>(name);
        return label->mapTo(form_.get(), label->rect().center());
    }
    void moveTo(const char* name) { QTest::mouseMove(form_->windowHandle(), centreOf(name)); }
    // Asked anew at each use, as the window may be gone after any event. Null means that no hint
    // is showing.
    HintWindow* hint() { return Application->hints().visibleHint(); }

    std::unique_ptr<TestForm> form_;
};

void HintsTest::init() {
    form_ = std::make_unique<TestForm>(
        fixtureForm(),
        std::map<QString, TForm::Handler>{{QStringLiteral("Button1Click"), [](TObject*) {}}});
    form_->show();
    form_->activateWindow();
    // Hints come only in an active program, so a test begun earlier could wait for one in vain.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::mouseMove(form_->windowHandle(), QPoint(5, 5));
}

void HintsTest::cleanup() {
    // The hints belong to Application and outlive the form. One left showing would make the next
    // test's hint come without its pause.
    Application->hints().hide();
    form_.reset();
}

void HintsTest::shownAfterRestBelowThePointer() {
    QElapsedTimer clock;
    // Started before the move, so the time measured is never shorter than the real rest and the
    // lower bound below holds on a slow machine.
    clock.start();
    moveTo("Label3");
    QTest::qWait(Hints::pause - 150);
    QVERIFY(!hint());
    // With the wait above, the hint has until about 250 ms after the pause to come.
    QTRY_VERIFY_WITH_TIMEOUT(hint(), 400);
    QVERIFY(clock.elapsed() >= Hints::pause);
    QCOMPARE(hint()->text(), QStringLiteral("First hint"));
    QCOMPARE(hint()->textFormat(), Qt::PlainText);
    const QPoint pointer = form_->mapToGlobal(centreOf("Label3"));
    QCOMPARE(hint()->pos(), QPoint(pointer.x(), pointer.y() + Hints::pointerHeight));
}

void HintsTest::hiddenAfterItsTime() {
    QElapsedTimer clock;
    clock.start();
    moveTo("Label3");
    QTRY_VERIFY_WITH_TIMEOUT(hint(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!hint(), Hints::hidePause + 500);
    QVERIFY(clock.elapsed() >= Hints::pause + Hints::hidePause);
    QTest::qWait(Hints::pause + 200);  // resting on, it does not come back
    QVERIFY(!hint());
}

void HintsTest::hiddenAtOnce_data() {
    // Each value picks a branch in hiddenAtOnce(). A row without a branch there does nothing, so
    // its hint stays up and the row fails.
    QTest::addColumn<QString>("what");
    QTest::newRow("pointer onto a label without a hint") << "Label2";
    QTest::newRow("pointer onto an edit box") << "Edit1";
    QTest::newRow("pointer leaves the window") << "leave";
    QTest::newRow("a key") << "key";
    QTest::newRow("a mouse button pressed") << "press";
}

void HintsTest::hiddenAtOnce() {
    QFETCH(QString, what);
    moveTo("Label3");
    QTRY_VERIFY_WITH_TIMEOUT(hint(), 1000);
    QWindow* window = form_->windowHandle();
    if (what == u"Label2") {
        moveTo("Label2");
    } else if (what == u"Edit1") {
        auto* edit = form_->component<TEdit>("Edit1");
        // geometry() is relative to the edit's parent, which serves as window coordinates for a
        // box placed directly on the form.
        QTest::mouseMove(window, edit->geometry().center());
    } else if (what == u"leave") {
        QTest::mouseMove(window, QPoint(-50, -50));
    } else if (what == u"key") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
    } else if (what == u"press") {
        QTest::mousePress(window, Qt::LeftButton, {}, centreOf("Label3"));
    }
    QVERIFY(!hint());
    // Released only after the check, so that the press alone must have hidden the hint.
    if (what == u"press") QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf("Label3"));
}

void HintsTest::nextHintAtOnce() {
    moveTo("Label3");
    QTRY_VERIFY_WITH_TIMEOUT(hint(), 1000);
    moveTo("Label4");
    // No waiting here: with a hint already up, the next one must come within the move itself.
    QVERIFY(hint());
    QCOMPARE(hint()->text(), QStringLiteral("Second hint"));
    QCOMPARE(Application->hints().hintedControl(), form_->component<TLabel>("Label4"));
}

void HintsTest::noHintWithoutText() {
    moveTo("Label2");
    QTest::qWait(Hints::pause + 200);
    QVERIFY(!hint());
    QTest::mouseMove(form_->windowHandle(), form_->component<TEdit>("Edit1")->geometry().center());
    QTest::qWait(Hints::pause + 200);
    QVERIFY(!hint());
}

void HintsTest::onlyWhileActive() {
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QApplication::setActiveWindow(nullptr);  // another program is active
    QTRY_VERIFY(!QApplication::activeWindow());
    moveTo("Label3");
    QTest::qWait(Hints::pause + 200);
    QVERIFY(!hint());
}

void HintsTest::oneLineUnlessWiderThanTheScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.width() < 1280) QSKIP("needs a screen 1280 pixels wide");
    auto* label = form_->component<TLabel>("Label3");
    const QString longest = QStringLiteral(
        "Показывает при каком количестве покупателей тур начинает приносить прибыль. На графике "
        "безубыточности Qкрит. точка пересечения прямой общих издержек и прямой выручки");
    label->setToolTip(longest);
    moveTo("Label3");
    QTRY_VERIFY_WITH_TIMEOUT(hint(), 1000);
    QVERIFY(!hint()->wordWrap());
    QVERIFY(hint()->height() < 2 * hint()->fontMetrics().height());

    // The old hint must go first, or the wait below would be met by it, still on one line.
    Application->hints().hide();
    QTest::mouseMove(form_->windowHandle(), QPoint(5, 5));
    label->setToolTip(QString(longest + u' ').repeated(3));
    moveTo("Label3");
    QTRY_VERIFY_WITH_TIMEOUT(hint(), 1000);
    QVERIFY(hint()->wordWrap());
    QCOMPARE(hint()->width(), screen.width());
    QVERIFY(hint()->height() >= 2 * hint()->fontMetrics().height());
    QVERIFY2(screen.contains(hint()->geometry()), qPrintable(QString("%1,%2 %3x%4")
                                                                 .arg(hint()->x())
                                                                 .arg(hint()->y())
                                                                 .arg(hint()->width())
                                                                 .arg(hint()->height())));
}

void HintsTest::hiddenWhenItsControlGoes() {
    moveTo("Label3");
    QTRY_VERIFY_WITH_TIMEOUT(hint(), 1000);
    delete form_->component<TLabel>("Label3");
    QVERIFY(!hint());
    // A pointer kept to the deleted label would dangle, so the control must be forgotten along
    // with its window.
    QCOMPARE(Application->hints().hintedControl(), nullptr);
    moveTo("Label4");  // the machine holds nothing of the label that went
    QTRY_VERIFY_WITH_TIMEOUT(hint(), 1000);
    QCOMPARE(hint()->text(), QStringLiteral("Second hint"));
}

BREAKEVEN_TEST_MAIN(HintsTest)
#include "hints_test.moc"
