// The program's message boxes as the user sees them: long texts wrapped within the screen or
// scrolled, a user's text kept from reordering the message around it, the message centred where
// there is no icon; and the laying out of the text in pieces that copying joins again.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>

#include "messagebox.h"
#include "messagetext.h"
#include "testmain.h"

using namespace breakeven;

namespace {

const QString floatingPointError = QStringLiteral("' is not a valid floating point value.");

// Runs `inspect` on the next message box once it is on the screen, then presses its OK.
void whenShown(std::function<void(MessageBox*)> inspect) {
    QTimer::singleShot(5, [inspect] {
        auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return whenShown(inspect);
        inspect(box);
        box->okButton()->click();
    });
}

// The columns in which `image` has dark pixels between `top` and `bottom`.
std::pair<int, int> inkColumns(const QImage& image, int top, int bottom) {
    int left = image.width(), right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void piecesJoinIntoTheMessage_data();
    void piecesJoinIntoTheMessage();
    void userTextOnSeveralLinesIsolatedApart();
    void longTextWrapsWithinTheScreen();
    void textTooLongForTheScreenScrolls();
    void userTextCannotReorderTheMessage_data();
    void userTextCannotReorderTheMessage();
    void messageWithoutIconIsCentred();
    void screenReadersMeetAnAlert();
    void screenReadersReadTheMessageWithoutMarks();
    void keysScrollALongMessage();
};

void MessageBoxTest::piecesJoinIntoTheMessage_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("paragraphs");  // in pieces of 4, without isolation
    QTest::addColumn<QString>("copied");
    QTest::newRow("short") << "abc" << QStringList{"abc"} << "abc";
    QTest::newRow("one line in pieces")
        << "abcdefghij" << QStringList{"abcd", "efgh", "ij"} << "abcdefghij";
    QTest::newRow("line breaks of every kind")
        << "ab\ncd\r\nef\rgh" << QStringList{"ab", "cd", "ef", "gh"} << "ab\ncd\nef\ngh";
    QTest::newRow("a surrogate pair is never cut")
        << QString::fromUcs4(U"abc\U0001D7D9de")
        << QStringList{"abc", QString::fromUcs4(U"\U0001D7D9de")}
        << QString::fromUcs4(U"abc\U0001D7D9de");
    QTest::newRow("a break at the end") << "ab\n" << QStringList{"ab", ""} << "ab\n";
}

// Copying the whole laid-out text gives the message back, one line break for each of its own.
void MessageBoxTest::piecesJoinIntoTheMessage() {
    QFETCH(QString, message);
    QFETCH(QStringList, paragraphs);
    QFETCH(QString, copied);
    const MessageText plain = layOutMessage(message, {}, 4);
    QCOMPARE(plain.paragraphs, paragraphs);
    const qsizetype last = plain.paragraphs.size() - 1;
    QCOMPARE(plain.original(0, 0, last, plain.paragraphs[last].size()), copied);

    // Isolated, the quoted part of each piece gains marks that copying leaves out again.
    const QString quoted = "'" + message + floatingPointError;
    const MessageText isolated = layOutMessage(quoted, quotedText(quoted), 4);
    const qsizetype end = isolated.paragraphs.size() - 1;
    QString expected = quoted;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QCOMPARE(isolated.original(0, 0, end, isolated.paragraphs[end].size()), expected);

    // Each character of the copied text is found where it is shown, and back.
    for (qsizetype k = 0; k < expected.size(); ++k) {
        const auto [paragraph, position] = isolated.shownPosition(k);
        const QString at = QStringLiteral("at %1").arg(k);
        QCOMPARE(isolated.originalOffset(paragraph, position), k);
        if (expected[k] == u'\n') {
            QVERIFY2(position == isolated.paragraphs[paragraph].size(), qPrintable(at));
        } else {
            QVERIFY2(isolated.paragraphs[paragraph][position] == expected[k], qPrintable(at));
        }
    }
}

// A word longer than the screen is wide (300 digits) is wrapped inside it, and all of it shows.
// A start-up error's file name and message: two spans, on two lines, the second cut in pieces.
void MessageBoxTest::userTextOnSeveralLinesIsolatedApart() {
    // U+202E, a right-to-left override, in each part.
    const QString message =
        QString::fromUtf16(u"in module \u202Ebc at 12.\nline 1:\u202E xyzzy.\n");
    const MessageText text = layOutMessage(message, {{10, 13}, {21, 34}}, 8);
    const QString isolate(QChar(0x2068)), pop(QChar(0x2069)), override(QChar(0x202E));
    const QStringList paragraphs{"in modul", "e " + isolate + override + "bc" + pop + " at",
                                 " 12.",     isolate + "line 1:" + override + pop,
                                 " xyzzy.",  // a piece of its own, with nothing to reorder
                                 ""};
    QCOMPARE(text.paragraphs, paragraphs);
    QCOMPARE(text.original(0, 0, paragraphs.size() - 1, 0), message);
}

void MessageBoxTest::longTextWrapsWithinTheScreen() {
    const QString message = "'" + QString(300, u'1') + "x" + floatingPointError;
    bool inspected = false;
    whenShown([&](MessageBox* box) {
        inspected = true;
        const QRect screen = box->screen()->availableGeometry();
        QVERIFY(screen.contains(box->frameGeometry()));
        QVERIFY(box->width() <= screen.width() / 2 + 100);
        QPlainTextEdit* view = box->textView();
        const QTextLayout* layout = view->document()->firstBlock().layout();
        QCOMPARE(view->verticalScrollBar()->maximum(), 0);  // nothing to scroll to: all shown
        QVERIFY(layout->lineCount() > 1);
        for (int i = 0; i < layout->lineCount(); ++i)
            QVERIFY(layout->lineAt(i).naturalTextWidth() <= view->viewport()->width());
        QCOMPARE(view->toPlainText().remove(QChar(0x2068)).remove(QChar(0x2069)), message);
    });
    MessageBox(MessageBox::Icon::error, QStringLiteral("t"), message).exec();
    QVERIFY(inspected);
}

// A pasted megabyte: the box stays on the screen and scrolls; all of it can be copied.
void MessageBoxTest::textTooLongForTheScreenScrolls() {
    const QString message = "'" + QString(1 << 20, u'1') + floatingPointError;
    bool inspected = false;
    whenShown([&](MessageBox* box) {
        inspected = true;
        QVERIFY(box->screen()->availableGeometry().contains(box->frameGeometry()));
        QPlainTextEdit* view = box->textView();
        QVERIFY(view->verticalScrollBar()->isVisible());
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        QVERIFY(view->isReadOnly());

        QGuiApplication::clipboard()->clear();
        QTest::keySequence(box, QKeySequence::Copy);  // nothing selected: the whole message
        QCOMPARE(QGuiApplication::clipboard()->text(), message);
        view->setFocus();
        QTest::keySequence(view, QKeySequence::SelectAll);
        QTest::keySequence(view, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), message);
    });
    MessageBox(MessageBox::Icon::error, QStringLiteral("t"), message).exec();
    QVERIFY(inspected);
}

void MessageBoxTest::userTextCannotReorderTheMessage_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("right-to-left override") << QString::fromUtf16(u"\u202E1000 abc");
    QTest::newRow("a leading right-to-left mark") << QString::fromUtf16(u"\u200F1000");
    QTest::newRow("a pop, then an override") << QString::fromUtf16(u"\u2069\u202E1000");
    QTest::newRow("an isolate left open") << QString::fromUtf16(u"\u2067abc");
    QTest::newRow("Arabic letters") << QString::fromUtf16(u"\u0627\u0644\u0639");
}

// The message's own words stand left to right after the user's text, whatever that holds.
void MessageBoxTest::userTextCannotReorderTheMessage() {
    QFETCH(QString, text);
    const QString message = "'" + text + floatingPointError;
    bool inspected = false;
    whenShown([&](MessageBox* box) {
        inspected = true;
        QCOMPARE(box->message(), message);  // the message itself as given
        QCOMPARE(box->copiedText(), message);
        const QTextBlock block = box->textView()->document()->firstBlock();
        const QTextLayout* layout = block.layout();
        QCOMPARE(layout->lineCount(), 1);
        const QTextLine line = layout->lineAt(0);
        const QString shown = block.text();
        const qsizetype suffix = shown.lastIndexOf(floatingPointError);
        qreal previous = line.cursorToX(0);
        for (qsizetype i = suffix; i <= shown.size(); ++i) {
            const qreal x = line.cursorToX(int(i));
            QVERIFY2(x > previous, qPrintable(QStringLiteral("at %1").arg(i)));
            previous = x;
        }
    });
    MessageBox(MessageBox::Icon::error, QStringLiteral("t"), message).exec();
    QVERIFY(inspected);
}

// No icon, no room kept for one: as much space left of the text as right of it.
void MessageBoxTest::messageWithoutIconIsCentred() {
    bool inspected = false;
    whenShown([&](MessageBox* box) {
        inspected = true;
        const QImage image = box->grab().toImage();
        const QRect text = box->textView()->geometry();
        const auto [left, right] = inkColumns(image, text.top(), text.bottom());
        QVERIFY(right > left);
        const int leftGap = left, rightGap = image.width() - 1 - right;
        QVERIFY2(std::abs(leftGap - rightGap) <= 2,
                 qPrintable(QStringLiteral("%1 px left, %2 px right").arg(leftGap).arg(rightGap)));
    });
    MessageBox(MessageBox::Icon::none, QStringLiteral("t"),
               QStringLiteral("Ошибка. Заполните начальные данные"))
        .exec();
    QVERIFY(inspected);
}

void MessageBoxTest::screenReadersMeetAnAlert() {
    const QString message = QStringLiteral("'abc' is not a valid floating point value.");
    MessageBox box(MessageBox::Icon::error, QStringLiteral("breakeven"), message);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::AlertMessage);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("breakeven"));
    QCOMPARE(accessible->text(QAccessible::Value), message);
}

// The text a reader gets has no isolation marks, and its offsets point at the characters shown.
void MessageBoxTest::screenReadersReadTheMessageWithoutMarks() {
    // Long enough to be laid out in pieces, with a pop that gains marks of its own.
    const QString message = QString::fromUtf16(u"'\u2069") + QString(9000, u'1') + u'x' +
                            floatingPointError + QStringLiteral("\nsecond line");
    bool inspected = false;
    whenShown([&](MessageBox* box) {
        inspected = true;
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(box->textView());
        QVERIFY(view);
        QCOMPARE(view->role(), QAccessible::EditableText);
        QVERIFY(view->state().readOnly);
        QCOMPARE(view->text(QAccessible::Value), message);
        QAccessibleTextInterface* text = view->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), message.size());
        QCOMPARE(text->text(0, text->characterCount()), message);

        for (int offset : {0, 2, 8190, 9001, 9002, int(message.size()) - 1}) {
            text->scrollToSubstring(offset, offset + 1);
            const QRect rect = text->characterRect(offset);
            QVERIFY2(!rect.isEmpty(), qPrintable(QStringLiteral("at %1").arg(offset)));
            QCOMPARE(text->offsetAtPoint(rect.center()), offset);
        }
        text->setSelection(0, 2, 12);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(2, 12));
        QCOMPARE(box->copiedText(), message.mid(2, 10));
        QCOMPARE(text->cursorPosition(), 12);
    });
    MessageBox(MessageBox::Icon::error, QStringLiteral("t"), message, {{1, 9002}}).exec();
    QVERIFY(inspected);
}

// The focus stays on OK, where the keys that scroll a text scroll the message.
void MessageBoxTest::keysScrollALongMessage() {
    const QString message = "'" + QString(1 << 18, u'1') + floatingPointError;
    bool inspected = false;
    whenShown([&](MessageBox* box) {
        inspected = true;
        QPushButton* ok = box->okButton();
        QCOMPARE(box->focusWidget(), ok);
        QScrollBar* bar = box->textView()->verticalScrollBar();
        QVERIFY(bar->maximum() > bar->pageStep());
        // The view lays the text out as it is scrolled to, so the range grows on the way down.
        const int page = bar->pageStep(), line = bar->singleStep();
        const auto bottom = [bar](int) { return bar->maximum(); };
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            std::function<int(int before)> after;
        } steps[] = {
            {Qt::Key_PageDown, Qt::NoModifier, [&](int before) { return before + page; }},
            {Qt::Key_PageDown, Qt::KeypadModifier, [&](int before) { return before + page; }},
            {Qt::Key_Down, Qt::NoModifier, [&](int before) { return before + line; }},
            {Qt::Key_Up, Qt::NoModifier, [&](int before) { return before - line; }},
            {Qt::Key_PageUp, Qt::NoModifier, [&](int before) { return before - page; }},
            {Qt::Key_End, Qt::NoModifier, bottom},
            {Qt::Key_Home, Qt::NoModifier, [](int) { return 0; }},
            {Qt::Key_End, Qt::ControlModifier, bottom},
            {Qt::Key_Home, Qt::ControlModifier, [](int) { return 0; }},
        };
        for (const auto& step : steps) {
            const int before = bar->value();
            QTest::keyClick(ok, step.key, step.modifiers);
            QCOMPARE(bar->value(), step.after(before));
            QCOMPARE(box->focusWidget(), ok);
        }
        QVERIFY(bar->value() == 0 && bar->maximum() > page);
        QGuiApplication::clipboard()->clear();
        QTest::keySequence(ok, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), message);
    });
    MessageBox(MessageBox::Icon::error, QStringLiteral("t"), message).exec();
    QVERIFY(inspected);
}

BREAKEVEN_TEST_MAIN(MessageBoxTest)
#include "messagebox_test.moc"
