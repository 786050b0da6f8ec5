// Texts longer than an edit box holds in QLineEdit: a pasted 10 MB read back whole, and the edits
// that act on the whole text (undo, select all, Home and End, moving past the held part).
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <functional>

#include "tedit.h"
#include "testform.h"
#include "testmain.h"

using namespace breakeven;
using breakeven::test::fixtureForm;
using breakeven::test::TestForm;

class LongTextTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aTenMegabytePasteIsReadBackWhole();
    void editsActOnTheWholeText();
    void aTextSetWholeReplacesAll();
    void aLongResultIsKeptWhole();

private:
    std::unique_ptr<TestForm> form_;
    TEdit* box_ = nullptr;
};

namespace {

// Digits with a Cyrillic letter and a character beyond the BMP every so often, so that neither
// the UTF-8 nor a surrogate pair at the held part's ends goes unnoticed.
QString longText(qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += QStringLiteral("0123456789Ж");
        text += QString::fromUcs4(U"\U0001D7D9");
    }
    return text;
}

void paste(TEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
}

void triggerMenuAction(TEdit* box, const char* name) {
    std::unique_ptr<QMenu> menu(box->createContextMenu());
    const QString text = QCoreApplication::translate("QLineEdit", name);
    for (QAction* action : menu->actions())
        if (action->text().section(u'\t', 0, 0) == text) return action->trigger();
    QFAIL(name);
}

}  // namespace

void LongTextTest::init() {
    form_ = std::make_unique<TestForm>(fixtureForm());
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    box_ = form_->component<TEdit>("Edit1");
    box_->setFocus(Qt::MouseFocusReason);
}

void LongTextTest::cleanup() {
    form_.reset();
}

void LongTextTest::aTenMegabytePasteIsReadBackWhole() {
    const QString pasted = longText(10 << 20);
    box_->setUtf8Text("ab");
    box_->setCursorPosition(1);
    paste(box_, pasted);
    QCOMPARE(box_->utf8Text(), ("a" + pasted + "b").toStdString());
    QVERIFY(box_->text().size() <= TEdit::shownLength + 1);  // what Qt lays out
}

void LongTextTest::editsActOnTheWholeText() {
    const qsizetype held = TEdit::shownLength;
    const QString pasted = longText(6 * held);
    const QString whole = "ab" + pasted;  // pasted at the end of "ab"
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(box_, k, m);
    };
    const auto keys = [this](QKeySequence::StandardKey sequence) {
        QTest::keySequence(box_, sequence);
    };
    const struct {
        const char* name;
        std::function<void()> act;
        std::function<QString()> result;  // the whole text afterwards
    } cases[] = {
        {"undo the paste", [&] { keys(QKeySequence::Undo); }, [] { return QStringLiteral("ab"); }},
        {"undo and redo",
         [&] {
             keys(QKeySequence::Undo);
             keys(QKeySequence::Redo);
         },
         [&] { return whole; }},
        // An edit after an undo ends what could be redone, as in any box.
        {"undo, type, redo",
         [&] {
             keys(QKeySequence::Undo);
             QTest::keyClicks(box_, "7");
             keys(QKeySequence::Redo);
         },
         [] { return QStringLiteral("ab7"); }},
        {"the menu's Undo", [&] { triggerMenuAction(box_, "&Undo"); },
         [] { return QStringLiteral("ab"); }},
        {"select all, type over it",
         [&] {
             keys(QKeySequence::SelectAll);
             QTest::keyClicks(box_, "7");
         },
         [] { return QStringLiteral("7"); }},
        {"select all, type, undo",
         [&] {
             keys(QKeySequence::SelectAll);
             QTest::keyClicks(box_, "7");
             keys(QKeySequence::Undo);
         },
         [&] { return whole; }},
        {"the menu's Delete after select all",
         [&] {
             keys(QKeySequence::SelectAll);
             triggerMenuAction(box_, "Delete");
         },
         [] { return QString(); }},
        {"select all, Delete",
         [&] {
             keys(QKeySequence::SelectAll);
             key(Qt::Key_Delete);
         },
         [] { return QString(); }},
        {"select all, cut",
         [&] {
             keys(QKeySequence::SelectAll);
             keys(QKeySequence::Cut);
             QCOMPARE(QGuiApplication::clipboard()->text(), whole);
         },
         [] { return QString(); }},
        {"select all, copy",
         [&] {
             keys(QKeySequence::SelectAll);
             QGuiApplication::clipboard()->clear();
             keys(QKeySequence::Copy);
             QCOMPARE(QGuiApplication::clipboard()->text(), whole);
         },
         [&] { return whole; }},
        {"the menu's Select All and Copy",
         [&] {
             triggerMenuAction(box_, "Select All");
             QGuiApplication::clipboard()->clear();
             triggerMenuAction(box_, "&Copy");
             QCOMPARE(QGuiApplication::clipboard()->text(), whole);
         },
         [&] { return whole; }},
        // Held from its start, the text has a hidden part after the selection's end.
        {"Home, select all, copy, type over it",
         [&] {
             key(Qt::Key_Home);
             keys(QKeySequence::SelectAll);
             QGuiApplication::clipboard()->clear();
             keys(QKeySequence::Copy);
             QCOMPARE(QGuiApplication::clipboard()->text(), whole);
             QTest::keyClicks(box_, "7");
         },
         [] { return QStringLiteral("7"); }},
        // QLineEdit's own steps come first, within what it holds.
        {"Home, type, undo",
         [&] {
             key(Qt::Key_Home);
             QTest::keyClicks(box_, "7");
             keys(QKeySequence::Undo);
         },
         [&] { return whole; }},
        {"Home, type",
         [&] {
             key(Qt::Key_Home);
             QTest::keyClicks(box_, "7");
         },
         [&] { return "7" + whole; }},
        {"Home, End, type",
         [&] {
             key(Qt::Key_Home);
             key(Qt::Key_End);
             QTest::keyClicks(box_, "7");
         },
         [&] { return whole + "7"; }},
        // From the start the box holds the first `held` characters: the caret goes on past them.
        {"right, past the held part",
         [&] {
             key(Qt::Key_Home);
             box_->setCursorPosition(int(held - 1));
             key(Qt::Key_Right);
             key(Qt::Key_Right);
             QTest::keyClicks(box_, "7");
         },
         [&] { return QString(whole).insert(held + 1, u'7'); }},
        // From the end it holds the last ones.
        {"left, before the held part",
         [&] {
             key(Qt::Key_End);
             box_->setCursorPosition(1);
             key(Qt::Key_Left);
             key(Qt::Key_Left);
             key(Qt::Key_Backspace);
         },
         [&] { return QString(whole).remove(whole.size() - held - 2, 1); }},
    };
    for (const auto& c : cases) {
        box_->setUtf8Text("ab");
        box_->setCursorPosition(2);
        paste(box_, pasted);
        QVERIFY2(box_->wholeText() == whole, c.name);
        c.act();
        QVERIFY2(box_->wholeText() == c.result(), c.name);
        QVERIFY2(box_->utf8Text() == c.result().toStdString(), c.name);
    }
}

// What a program sets (setText(), setUtf8Text()) is all of the text, however long it was.
void LongTextTest::aTextSetWholeReplacesAll() {
    paste(box_, longText(4 * TEdit::shownLength));
    box_->setText(QStringLiteral("12"));
    QCOMPARE(box_->wholeText(), QStringLiteral("12"));
    QTest::keySequence(box_, QKeySequence::Undo);  // no step from before it is left
    QCOMPARE(box_->wholeText(), QStringLiteral("12"));

    const QString written = longText(3 * TEdit::shownLength);
    box_->setUtf8Text(written.toStdString());
    QCOMPARE(box_->wholeText(), written);
    QCOMPARE(box_->cursorPosition(), 0);
    QCOMPARE(box_->text(), written.first(box_->text().size()));  // shown from its start
}

// A result as long: copied whole, and a reader's write through Qt's interface refused without
// losing the part the box does not hold.
void LongTextTest::aLongResultIsKeptWhole() {
    auto* result = form_->component<TEdit>("Edit3");
    QVERIFY(result->isReadOnly());
    const QString written = longText(3 * TEdit::shownLength);
    result->setUtf8Text(written.toStdString());
    result->setFocus(Qt::TabFocusReason);  // selects all, the box holding the text's start
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(result, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), written);

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(result);
    QVERIFY(reader);
    reader->setText(QAccessible::Value, QStringLiteral("1"));
    QCOMPARE(result->wholeText(), written);
}

BREAKEVEN_TEST_MAIN(LongTextTest)
#include "longtext_test.moc"
