// Texts longer than an edit box holds in QLineEdit: a pasted 10 MB read back whole, and the edits
// that act on the whole text (undo, select all, Home and End, moving past the held part,
// selections by the keyboard and the mouse that reach beyond it).
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <functional>
#include <limits>
#include <vector>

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
    void keyboardSelectionsReachAcrossTheWholeText();
    void mouseSelectionsReachAcrossTheWholeText();
    void theViewStaysPutAsTheHeldPartMoves();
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

// What a gesture selected, read by copying it and then by typing over it.
struct Selected {
    QString copied, typedOver;
};

Selected copyThenTypeOver(QLineEdit* box) {
    QGuiApplication::clipboard()->setText(QStringLiteral("nothing copied"));
    QTest::keySequence(box, QKeySequence::Copy);
    const QString copied = QGuiApplication::clipboard()->text();
    QTest::keyClicks(box, "7");
    return {copied, box->text()};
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
        // A selection beyond what the box holds: one step back, and the menu acting on it all.
        {"from 100, Shift+End, type, undo",
         [&] {
             key(Qt::Key_Home);
             box_->setCursorPosition(100);
             key(Qt::Key_End, Qt::ShiftModifier);
             QTest::keyClicks(box_, "7");
             keys(QKeySequence::Undo);
         },
         [&] { return whole; }},
        {"from 100, Shift+End, the menu's Cut",
         [&] {
             key(Qt::Key_Home);
             box_->setCursorPosition(100);
             key(Qt::Key_End, Qt::ShiftModifier);
             triggerMenuAction(box_, "Cu&t");
             QCOMPARE(QGuiApplication::clipboard()->text(), whole.sliced(100));
         },
         [&] { return whole.first(100); }},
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

// Each gesture on the long box selects, copies and is typed over as in a plain QLineEdit holding
// the whole text, which is the reference here.
void LongTextTest::keyboardSelectionsReachAcrossTheWholeText() {
    // One word, and words longer than the box holds with runs of spaces between them, where the
    // word moves go to a word's start past the spaces.
    QString spaced;
    for (const QChar letter : QStringLiteral("xyzw"))
        spaced += QString(20'000, letter) + QString(3, u' ');
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier,
                                shiftCtrl = Qt::ShiftModifier | Qt::ControlModifier;
    using Gesture = std::function<void(QLineEdit*)>;
    // A plain QLineEdit ignores Ctrl with Home and End, which these boxes take as Home and End.
    using Keys = std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>;
    const auto keys = [](Keys list) {
        return [list](QLineEdit* box) {
            const bool plain = !qobject_cast<TEdit*>(box);
            for (auto [key, modifiers] : list) {
                if (plain && (key == Qt::Key_Home || key == Qt::Key_End))
                    modifiers &= ~Qt::ControlModifier;
                QTest::keyClick(box, key, modifiers);
            }
        };
    };
    // The caret at 100 of the whole text: a long box holds the text's start after Home.
    const auto from100 = [](Gesture then) {
        return [then](QLineEdit* box) {
            QTest::keyClick(box, Qt::Key_Home);
            box->setCursorPosition(100);
            then(box);
        };
    };
    const struct {
        const char* name;
        Gesture gesture;
    } cases[] = {
        {"Home, Shift+End", keys({{Qt::Key_Home, {}}, {Qt::Key_End, shift}})},
        {"Home, Shift+Ctrl+End", keys({{Qt::Key_Home, {}}, {Qt::Key_End, shiftCtrl}})},
        {"End, Shift+Home", keys({{Qt::Key_End, {}}, {Qt::Key_Home, shift}})},
        {"End, Shift+Ctrl+Home", keys({{Qt::Key_End, {}}, {Qt::Key_Home, shiftCtrl}})},
        {"End, Shift+Home, Shift+Right",
         keys({{Qt::Key_End, {}}, {Qt::Key_Home, shift}, {Qt::Key_Right, shift}})},
        {"from 100, Shift+End", from100(keys({{Qt::Key_End, shift}}))},
        {"from 100, Shift+End, Shift+Left twice",
         from100(keys({{Qt::Key_End, shift}, {Qt::Key_Left, shift}, {Qt::Key_Left, shift}}))},
        {"from 100, Shift+End, Shift+Home",
         from100(keys({{Qt::Key_End, shift}, {Qt::Key_Home, shift}}))},
        // Word moves over a word longer than the box holds.
        {"from 100, Shift+End, Shift+Ctrl+Left",
         from100(keys({{Qt::Key_End, shift}, {Qt::Key_Left, shiftCtrl}}))},
        {"from 100, Shift+Ctrl+Right", from100(keys({{Qt::Key_Right, shiftCtrl}}))},
        {"End, Shift+Ctrl+Left", keys({{Qt::Key_End, {}}, {Qt::Key_Left, shiftCtrl}})},
        {"from 100, Ctrl+Right, Shift+Home",
         from100(keys({{Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Home, shift}}))},
        // The selection closed: the caret where a plain box puts it.
        {"from 100, Shift+End, Left", from100(keys({{Qt::Key_End, shift}, {Qt::Key_Left, {}}}))},
        {"End, Shift+Home, Right",
         keys({{Qt::Key_End, {}}, {Qt::Key_Home, shift}, {Qt::Key_Right, {}}})},
        {"from 100, Shift+End, Backspace",
         from100(keys({{Qt::Key_End, shift}, {Qt::Key_Backspace, {}}}))},
        {"End, Shift+Home, Delete",
         keys({{Qt::Key_End, {}}, {Qt::Key_Home, shift}, {Qt::Key_Delete, {}}})},
        // Undo brings the selection back with the text.
        {"from 100, Shift+End, Backspace, undo", from100([](QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
             QTest::keyClick(box, Qt::Key_Backspace);
             QTest::keySequence(box, QKeySequence::Undo);
         })},
        {"End, Shift+Home, type, undo",
         [](QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_End);
             QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
             QTest::keyClicks(box, "x");
             QTest::keySequence(box, QKeySequence::Undo);
         }},
        {"select all, Shift+Left",
         [](QLineEdit* box) {
             QTest::keySequence(box, QKeySequence::SelectAll);
             QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
         }},
    };
    QLineEdit plain;
    plain.setMaxLength(std::numeric_limits<int>::max());
    for (const QString& pasted : {longText(6 * TEdit::shownLength), spaced}) {
        const QString whole = "ab" + pasted;
        for (const auto& c : cases) {
            plain.setText(whole);
            c.gesture(&plain);
            const Selected expected = copyThenTypeOver(&plain);

            box_->setUtf8Text("ab");
            box_->setCursorPosition(2);
            paste(box_, pasted);
            c.gesture(box_);
            const Selected selected = copyThenTypeOver(box_);
            const QByteArray name = c.name + QByteArray(pasted == spaced ? ", spaced" : "");
            QVERIFY2(selected.copied == expected.copied, name);
            QVERIFY2(box_->wholeText() == expected.typedOver, name);
        }
    }
}

// A drag or Shift+click from one place of the text to another beyond the held part selects all
// between them, whatever the box held when the gesture began.
void LongTextTest::mouseSelectionsReachAcrossTheWholeText() {
    const QString whole = longText(6 * TEdit::shownLength);
    const int y = box_->height() / 2;
    // Far past either end of the box, as a user drags out of it.
    const int farRight = 40 * box_->width(), farLeft = -farRight;
    const auto caretX = [this] {
        box_->repaint();  // the box as the user sees it, scrolled to its caret
        return box_->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    const auto dragFromCaretTo = [&](int to) {
        QTest::mousePress(box_, Qt::LeftButton, {}, {caretX(), y});
        for (int i = 0; i < 40; ++i) {
            QTest::mouseMove(box_, {to, y});
            box_->repaint();  // as between a user's moves: QLineEdit scrolls after the caret
        }
        QTest::mouseRelease(box_, Qt::LeftButton, {}, {to, y});
    };
    const qsizetype nearEnd = whole.size() - 100;
    const struct {
        const char* name;
        std::function<void()> gesture;
        qsizetype anchor;  // where the selection starts, or ends when it goes back
        bool back = false;
        bool all = false;
    } cases[] = {
        {"from 100, a drag out to the right",
         [&] {
             QTest::keyClick(box_, Qt::Key_Home);
             box_->setCursorPosition(100);
             dragFromCaretTo(farRight);
         },
         100},
        {"from 100 before the end, a drag out to the left",
         [&] {
             QTest::keyClick(box_, Qt::Key_End);
             box_->setCursorPosition(box_->text().size() - 100);
             dragFromCaretTo(farLeft);
         },
         nearEnd, true},
        {"from 100, Shift+End, Shift+click at the box's left",
         [&] {
             QTest::keyClick(box_, Qt::Key_Home);
             box_->setCursorPosition(100);
             QTest::keyClick(box_, Qt::Key_End, Qt::ShiftModifier);
             caretX();
             QTest::mouseClick(box_, Qt::LeftButton, Qt::ShiftModifier, {2, y});
         },
         100},
        {"triple click",
         [&] {
             QTest::mouseDClick(box_, Qt::LeftButton, {}, {caretX(), y});
             QTest::mouseClick(box_, Qt::LeftButton, {}, {caretX(), y});
         },
         0, false, true},
        // The text is one word.
        {"double click",
         [&] {
             QTest::mouseDClick(box_, Qt::LeftButton, {}, {caretX(), y});
         },
         0, false, true},
    };
    for (const auto& c : cases) {
        box_->setUtf8Text("");
        paste(box_, whole);
        c.gesture();
        const Selected selected = copyThenTypeOver(box_);
        const qsizetype length = selected.copied.size();
        QVERIFY2(length > TEdit::shownLength, c.name);  // beyond what the box held at first
        if (c.all) QVERIFY2(length == whole.size(), c.name);
        const qsizetype from = c.back ? c.anchor - length : c.anchor;
        QVERIFY2(selected.copied == whole.sliced(from, length), c.name);
        QVERIFY2(box_->wholeText() == whole.first(from) + "7" + whole.sliced(from + length),
                 c.name);
    }
    // A double click on a word longer than the box holds selects that word, not the spaces.
    const QString x(20'000, u'x');
    box_->setUtf8Text("");
    paste(box_, x + "   " + QString(20'000, u'y'));
    QTest::keyClick(box_, Qt::Key_Home);
    QTest::mouseDClick(box_, Qt::LeftButton, {}, {caretX(), y});
    QCOMPARE(copyThenTypeOver(box_).copied, x);
}

// The held part moves along with the caret; what the box shows must not jump when it does (a
// drag or a held Shift+arrow would show other text at every move otherwise).
void LongTextTest::theViewStaysPutAsTheHeldPartMoves() {
    QString counted;  // no stretch of it repeats, so that a jump cannot show the same text
    for (int number = 100000; counted.size() < 6 * TEdit::shownLength; ++number)
        counted += QString::number(number) + u' ';
    paste(box_, counted);
    const auto shown = [this] {
        box_->repaint();  // QLineEdit scrolls to its caret
        const int y = box_->height() / 2;
        const int from = box_->cursorPositionAt({box_->contentsRect().left(), y});
        const int to = box_->cursorPositionAt({box_->contentsRect().right(), y});
        return box_->text().sliced(from, to - from);
    };
    shown();  // scrolled to the caret at the end
    // Near the held part's start, with more before it, and at the box's left edge: the next key
    // moves the held part first, then the caret by a character within the box.
    box_->setCursorPosition(TEdit::shownLength / 4 - 10);
    const QString heldBefore = box_->text(), before = shown();
    QTest::keyClick(box_, Qt::Key_Right);
    QVERIFY(box_->text() != heldBefore);  // the held part did move
    QCOMPARE(shown(), before);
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
    result->setFocus(Qt::TabFocusReason);  // selects all
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(result, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), written);
    // Cut and typing over the selection leave it and the clipboard as they were.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keySequence(result, QKeySequence::Cut);
    QTest::keyClicks(result, "7");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(result->wholeText(), written);

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(result);
    QVERIFY(reader);
    reader->setText(QAccessible::Value, QStringLiteral("1"));
    QCOMPARE(result->wholeText(), written);
}

BREAKEVEN_TEST_MAIN(LongTextTest)
#include "longtext_test.moc"
