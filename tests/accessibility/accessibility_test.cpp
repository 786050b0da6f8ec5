// What a screen reader learns of the calculator window through Qt's accessibility interfaces:
// every box is named by the label on its row, the result boxes are read-only, the button is
// named by its text, and a reader's own actions (typing through the editable-text interface,
// pressing the button) work as the keyboard does and cannot write into a result.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QTest>

#include "Unit1.h"
#include "hints.h"
#include "testmain.h"

using namespace breakeven;

namespace {

QAccessibleInterface* accessibleOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface || !iface->isValid())
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

QString textOf(QAccessibleInterface* box) {
    QAccessibleTextInterface* text = box->textInterface();
    return text ? text->text(0, text->characterCount()) : QStringLiteral("<no text interface>");
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void theWindowIsAFrameNamedByItsCaption();
    void boxesAreNamedByTheirLabels_data();
    void boxesAreNamedByTheirLabels();
    void theButtonIsNamedByItsText();
    void aReaderTypesPressesAndReadsTheFigures();
    void aReaderCannotWriteIntoAResult();
    void aHintIsAToolTipWithItsText();
};

void AccessibilityTest::init() {
    Form1 = new TForm1;
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void AccessibilityTest::cleanup() {
    delete Form1;
    Form1 = nullptr;
}

// A frame on AT-SPI, named by its caption, minimised too.
void AccessibilityTest::theWindowIsAFrameNamedByItsCaption() {
    QAccessibleInterface* window = accessibleOf(Form1);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Расчет"));
    Form1->showMinimized();
    QTRY_VERIFY(Form1->isMinimized());
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Расчет"));
    Form1->showNormal();
}

void AccessibilityTest::boxesAreNamedByTheirLabels_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("readOnly");
    for (int row = 1; row <= 10; ++row)
        QTest::newRow(qPrintable(QStringLiteral("Edit%1").arg(row)))
            << QStringLiteral("Edit%1").arg(row) << QStringLiteral("Label%1").arg(row + 1)
            << (row > 4);
}

void AccessibilityTest::boxesAreNamedByTheirLabels() {
    QFETCH(QString, box);
    QFETCH(QString, label);
    QFETCH(bool, readOnly);
    auto* boxWidget = Form1->findChild<TEdit*>(box);
    auto* labelWidget = Form1->findChild<TLabel*>(label);
    QVERIFY(boxWidget && labelWidget);

    QAccessibleInterface* iface = accessibleOf(boxWidget);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QCOMPARE(iface->text(QAccessible::Name), labelWidget->text());
    QCOMPARE(bool(iface->state().readOnly), readOnly);
    QVERIFY(iface->state().focusable);

    // The label on the row is announced as this box's label, and the box as what it labels.
    QAccessibleInterface* labelIface = accessibleOf(labelWidget);
    const auto labels = iface->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first, labelIface);
    const auto labelled = labelIface->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first, iface);
}

void AccessibilityTest::theButtonIsNamedByItsText() {
    QAccessibleInterface* iface = accessibleOf(Form1->Button1);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Произвести расчет"));
    QCOMPARE(iface->text(QAccessible::Name), Form1->Button1->text());
    QVERIFY(iface->state().focusable);
    QVERIFY(iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
}

void AccessibilityTest::aReaderTypesPressesAndReadsTheFigures() {
    TEdit* inputs[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4};
    const QString values[] = {QStringLiteral("1000"), QStringLiteral("20"), QStringLiteral("5000"),
                              QStringLiteral("3000")};
    for (int i = 0; i < 4; ++i) {
        QAccessibleEditableTextInterface* editable =
            accessibleOf(inputs[i])->editableTextInterface();
        QVERIFY(editable);
        editable->insertText(0, values[i]);
        QCOMPARE(inputs[i]->text(), values[i]);
    }
    // The press action animates a click: the handler runs when the button comes up again.
    accessibleOf(Form1->Button1)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());

    TEdit* outputs[] = {Form1->Edit5, Form1->Edit6, Form1->Edit7,
                        Form1->Edit8, Form1->Edit9, Form1->Edit10};
    const QStringList figures = {"20000", "15000", "12000", "4000", "8000", "-0,75"};
    auto read = [&outputs] {
        QStringList texts;
        for (TEdit* output : outputs) texts << textOf(accessibleOf(output));
        return texts;
    };
    QTRY_COMPARE(read(), figures);
}

void AccessibilityTest::aReaderCannotWriteIntoAResult() {
    Form1->Edit1->setText(QStringLiteral("1000"));
    Form1->Edit2->setText(QStringLiteral("20"));
    Form1->Edit3->setText(QStringLiteral("5000"));
    Form1->Edit4->setText(QStringLiteral("3000"));
    Form1->Button1->click();
    QCOMPARE(Form1->Edit5->text(), QStringLiteral("20000"));

    QAccessibleInterface* result = accessibleOf(Form1->Edit5);
    if (QAccessibleEditableTextInterface* editable = result->editableTextInterface()) {
        editable->insertText(0, QStringLiteral("9"));
        editable->replaceText(0, 1, QStringLiteral("7"));
        editable->deleteText(0, 5);
    }
    result->setText(QAccessible::Value, QStringLiteral("1"));
    // Qt's line-edit interface edits through setText() whatever the read-only flag: the widget
    // layer must refuse it.
    QCOMPARE(Form1->Edit5->text(), QStringLiteral("20000"));
}

void AccessibilityTest::aHintIsAToolTipWithItsText() {
    QTest::mouseMove(Form1->windowHandle(), QPoint(5, 5));
    QTest::mouseMove(Form1->windowHandle(),
                     Form1->Label5->mapTo(Form1, Form1->Label5->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(Application->hints().visibleHint(), 2000);

    // What a reader finds among the program's top-level objects while the hint is up.
    QAccessibleInterface* app = accessibleOf(qApp);
    QAccessibleInterface* tip = nullptr;
    for (int i = 0; i < app->childCount(); ++i) {
        QAccessibleInterface* child = app->child(i);
        if (child && child->role() == QAccessible::ToolTip) tip = child;
    }
    QVERIFY2(tip, "no tool tip among the application's windows");
    QCOMPARE(tip->text(QAccessible::Name), QStringLiteral("Не зависят от объема продаж продукта"));
    QVERIFY(!tip->state().invisible);

    Application->hints().hide();
    QVERIFY(tip->state().invisible);
}

BREAKEVEN_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
