// The application object: the decimal separator, the error box for every kind of escaping error,
// the plain message box, the start-up error and the exit codes.
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

#include "core/errors.h"
#include "decimalseparator.h"
#include "modalwatcher.h"
#include "tbutton.h"
#include "tedit.h"
#include "testform.h"
#include "testmain.h"

using namespace breakeven;
using breakeven::test::fixtureForm;
using breakeven::test::ModalWatcher;
using breakeven::test::TestForm;

namespace {

// The description the next DamagedForm is made from.
QByteArray damagedDescription;

struct DamagedForm : TestForm {
    DamagedForm() : TestForm(damagedDescription) {}
};

struct GoodForm : TestForm {
    GoodForm() : TestForm(fixtureForm(), {{QStringLiteral("Button1Click"), [](TObject*) {}}}) {}
};

QString title() {
    return QString::fromStdString(Application->title());
}

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    void separatorFromTheLocale();
    void separatorFromTheCLibrary_data();
    void separatorFromTheCLibrary();
    void errorEscapingAHandlerIsShown_data();
    void errorEscapingAHandlerIsShown();
    void messageBox();
    void runEndsWithZeroWhenTheWindowCloses();
    void startupErrorEndsWithOne_data();
    void startupErrorEndsWithOne();
};

// CTest starts this test under LC_ALL=ru_RU.UTF-8.
void ApplicationTest::separatorFromTheLocale() {
    if (qEnvironmentVariable("LC_ALL") != u"ru_RU.UTF-8") QSKIP("needs LC_ALL=ru_RU.UTF-8");
    QCOMPARE(uint(Application->decimalSeparator()), uint(','));
}

void ApplicationTest::separatorFromTheCLibrary_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("charmap");
    QTest::addColumn<QString>("decimalPoint");  // as a locale definition writes it; "" for none
    QTest::addColumn<uint>("separator");
    // Qt's own table for ru_RU gives "," whatever the system's definition says.
    QTest::newRow("ru_RU defined with a point") << "ru_RU.UTF-8"
                                                << "UTF-8"
                                                << "<U002E>" << uint('.');
    QTest::newRow("two bytes of UTF-8") << "xx_AR.UTF-8"
                                        << "UTF-8"
                                        << "<U066B>" << 0x066Bu;
    QTest::newRow("one byte of ISO-8859-1") << "xx_L1.ISO-8859-1"
                                            << "ISO-8859-1"
                                            << "<U00B7>" << 0x00B7u;
    QTest::newRow("one byte of KOI8-R, not its code") << "xx_KO.KOI8-R"
                                                      << "KOI8-R"
                                                      << "<U0436>" << 0x0436u;
    QTest::newRow("two characters") << "xx_TW.UTF-8"
                                    << "UTF-8"
                                    << "<U002C><U002C>" << uint('.');
    QTest::newRow("an exponent letter") << "xx_EX.UTF-8"
                                        << "UTF-8"
                                        << "<U0065>" << uint('.');
    QTest::newRow("a locale that is not installed") << "xx_NO.UTF-8"
                                                    << "UTF-8"
                                                    << "" << uint('.');
}

// Each locale is compiled for the test from a small definition (POSIX but for the decimal point)
// and announced as a change of the user's settings.
void ApplicationTest::separatorFromTheCLibrary() {
    QFETCH(QString, name);
    QFETCH(QString, charmap);
    QFETCH(QString, decimalPoint);
    QFETCH(uint, separator);

    QTemporaryDir locales;
    QVERIFY(locales.isValid());
    if (!decimalPoint.isEmpty()) {
        QString definition;
        for (const char* category : {"CTYPE", "COLLATE", "TIME", "MONETARY", "MESSAGES"})
            definition += QStringLiteral("LC_%1\ncopy \"POSIX\"\nEND LC_%1\n").arg(category);
        definition += "LC_NUMERIC\ndecimal_point \"" + decimalPoint +
                      "\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
        QFile source(locales.filePath(QStringLiteral("definition")));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write(definition.toUtf8());
        source.close();
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {"-c", "-i", source.fileName(), "-f", charmap, locales.filePath(name)});
        QVERIFY(localedef.waitForFinished());
        // Warnings about the categories left out give exit code 1; the locale is written.
        QVERIFY2(QFile::exists(locales.filePath(name + "/LC_NUMERIC")),
                 localedef.readAllStandardError().constData());
    }

    const QByteArray savedPath = qgetenv("LOCPATH");
    const QByteArray savedLocale = qgetenv("LC_ALL");
    qputenv("LOCPATH", locales.path().toLocal8Bit());  // the C library looks only there
    qputenv("LC_ALL", name.toLatin1());
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(Application, &change);
    const uint read = Application->decimalSeparator();
    qputenv("LC_ALL", savedLocale);
    if (savedPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", savedPath);
    QCoreApplication::sendEvent(Application, &change);
    QCOMPARE(read, separator);
    QCOMPARE(uint(Application->decimalSeparator()), uint(','));  // ru_RU.UTF-8 again
}

void ApplicationTest::errorEscapingAHandlerIsShown_data() {
    QTest::addColumn<std::function<void()>>("raise");
    QTest::addColumn<QString>("text");
    QTest::newRow("conversion error: a letter at the end gets a \".\"")
        << std::function<void()>(
               [] { throw EConvertError("'abc' is not a valid floating point value"); })
        << "'abc' is not a valid floating point value.";
    QTest::newRow("arithmetic error")
        << std::function<void()>([] { throw EZeroDivide("Floating point division by zero"); })
        << "Floating point division by zero.";
    QTest::newRow("ends in \".\" already")
        << std::function<void()>([] { throw Exception("Done."); }) << "Done.";
    QTest::newRow("ends in \"!\"")
        << std::function<void()>([] { throw Exception("Stop!"); }) << "Stop!";
    QTest::newRow("rich text shows as typed") << std::function<void()>([] {
        throw EConvertError("'<b>1</b>' is not a valid integer value");
    }) << "'<b>1</b>' is not a valid integer value.";
    QTest::newRow("a standard library error")
        << std::function<void()>([] { throw std::runtime_error("vector too long"); })
        << "vector too long.";
    QTest::newRow("anything else")
        << std::function<void()>([] { throw 42; }) << "Unknown exception.";
}

void ApplicationTest::errorEscapingAHandlerIsShown() {
    QFETCH(std::function<void()>, raise);
    QFETCH(QString, text);
    int calls = 0;
    TestForm form(fixtureForm(),
                  {{QStringLiteral("Button1Click"), [&](TObject*) {
                        ++calls;
                        form.component<TEdit>("Edit3")->setText(QStringLiteral("old"));
                        raise();
                    }}});
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* button = form.component<TButton>("Button1");
    button->setFocus(Qt::TabFocusReason);

    ModalWatcher watcher;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(calls, 1);
    QCOMPARE(watcher.boxes().size(), 1u);
    const auto& box = watcher.boxes().front();
    QCOMPARE(box.title, title());
    QCOMPARE(box.text, text);
    QCOMPARE(box.shownWithoutIsolation(), text);  // as plain text: "<b>" is shown as typed
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.modal);

    // The loop goes on: the window is usable, the focus back where it was, the next click runs.
    QTRY_VERIFY(form.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(calls, 2);
    QCOMPARE(watcher.boxes().size(), 2u);
}

void ApplicationTest::messageBox() {
    GoodForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.component<TEdit>("Edit2")->setFocus(Qt::TabFocusReason);

    ModalWatcher byEscape(ModalWatcher::CloseWith::Escape);
    Application->showMessage("Ошибка. <i>Заполните</i>");
    QCOMPARE(byEscape.boxes().size(), 1u);
    const auto& box = byEscape.boxes().front();
    QCOMPARE(box.title, title());
    QCOMPARE(box.text, QStringLiteral("Ошибка. <i>Заполните</i>"));
    QCOMPARE(box.shown, box.text);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(box.okIsDefault);
    QVERIFY(box.okIsEscape);
    QVERIFY(box.modal);
    const QPoint centre = form.screen()->availableGeometry().center();
    QVERIFY2((box.geometry.center() - centre).manhattanLength() <= 2, "centred on the screen");
    QTRY_VERIFY(form.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), form.component<TEdit>("Edit2"));
}

// The first form created is the main window; a later one is an ordinary window, whose closing
// ends nothing and which replaces nothing.
void ApplicationTest::runEndsWithZeroWhenTheWindowCloses() {
    GoodForm* form = nullptr;
    Application->createForm(form);
    QVERIFY(form);
    GoodForm* second = nullptr;
    Application->createForm(second);
    QVERIFY(second);
    QPointer<QWidget> first(form);
    second->show();
    ModalWatcher watcher;
    bool runningAfterTheSecondClosed = false;
    QTimer::singleShot(50, form, [&] {
        QVERIFY(form->isVisible());  // run() shows the main window
        second->close();
        QTimer::singleShot(100, form, [&] {
            runningAfterTheSecondClosed = true;
            second->show();  // still open when the main window closes
            form->close();
        });
    });
    bool stillRunning = false;  // the main window's closing did not end the loop
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stillRunning = true;
        Application->quit();
    });
    guard.start(3000);
    QCOMPARE(Application->run(), 0);
    QVERIFY(!stillRunning);
    QVERIFY(runningAfterTheSecondClosed);
    QVERIFY(first);                    // kept until the application ends
    QVERIFY(watcher.boxes().empty());  // no question asked
}

void ApplicationTest::startupErrorEndsWithOne_data() {
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<QString>("message");  // a pattern
    QTest::newRow("cut short")
        << QByteArray(R"(<ui version="4.0"><widget class="QWidget" name="F">)")
        << "Form description, line 1, column \\d+: Premature end of document";
    // A word far wider than the screen, quoted from the description.
    const QByteArray longName(5000, 'W');
    QTest::newRow("a very long message")
        << QByteArray(R"(<ui version="4.0"><widget class="QWidget" name="F"><widget class=")" +
                      longName + R"(" name="X"/></widget></ui>)")
        << "Form description, line 1, column \\d+: class " + QString(longName) + " not found";
}

void ApplicationTest::startupErrorEndsWithOne() {
    QFETCH(QByteArray, description);
    QFETCH(QString, message);
    damagedDescription = description;
    ModalWatcher watcher;
    DamagedForm* form = nullptr;
    Application->createForm(form);
    QVERIFY(!form);
    QCOMPARE(watcher.boxes().size(), 1u);
    const auto& box = watcher.boxes().front();
    QCOMPARE(box.title, QStringLiteral("Application Error"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.shownWithoutIsolation(), box.text);  // as plain text
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QRegularExpression text("^Exception EFormError in module " +
                                  QRegularExpression::escape(module) + " at [0-9A-F]{16}\\.\\n" +
                                  message + "\\.\\n$");
    QVERIFY2(text.match(box.text).hasMatch(), qPrintable(box.text.left(300)));
    // The file name and the message are the user's; holding nothing that could reorder the
    // program's words, they are shown without isolation marks.
    QCOMPARE(box.shown, box.text);
    // The whole message within the screen, wrapped where a line is wider than the box.
    QVERIFY(box.screen.contains(box.frame));
    QVERIFY(box.widestLine <= box.viewWidth);
    QCOMPARE(Application->run(), 1);
}

BREAKEVEN_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
