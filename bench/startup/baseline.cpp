// The yardstick for the program's start-up: the same window (caption, place, size, the eleven
// labels, four input boxes, the button and six read-only boxes, the four hints) built directly
// in code on plain Qt widgets, with nothing of the program's own layer.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QWidget>

namespace {

// The text is UTF-8 and is decoded when the label is made; a null hint means the label gets no
// tooltip.
struct LabelRow {
    int left, top;
    const char* text;
    const char* hint;
};

// Height is left out because addBox gives every box the same 21 pixels.
struct BoxRow {
    int left, top, width;
    bool readOnly;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // The program's fonts, so that both windows load and draw the same glyphs.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              QStringLiteral("Liberation Sans Narrow"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);

    // Declared after the application and so destroyed before it, as Qt requires of widgets; its
    // children, made with new, are deleted with it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Расчет"));
    window.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    // Children inherit this font, and it must be in place before adjustSize measures their
    // captions.
    window.setFont(font);
    window.setFixedSize(374, 381);
    // startup_probe samples the screen at this origin plus its own offsets, for example 221 + 300
    // and 168 + 50 for the first input box, so the two must change together.
    window.move(221, 168);

    // The first row must stay the heading, since the bold font below goes to the first label
    // found.
    static const LabelRow labels[] = {
        {32, 16, "Исходные значения", nullptr},
        {32, 40, "Средняя цена тура", nullptr},
        {32, 65, "Количество человек", nullptr},
        {32, 88, "Переменные затраты", nullptr},
        {32, 112, "Постоянные затраты", "Не зависят от объема продаж продукта"},
        {32, 184, "Выручка", nullptr},
        {32, 216, "Маржинальный доход", "Показывает чистую прибыль от продажи тура"},
        {32, 248, "Прибыль", nullptr},
        {32, 280, "Попрог рентабельности",
         "Показывает критический объем выручки от реализации тура, при котором прибыль будет "
         "равна нулю"},
        {32, 312, "Запас финансовой прочности", nullptr},
        {32, 344, "Критическое количество покупателей",
         "Показывает при каком количестве покупателей тур начинает приносить прибыль. На графике "
         "безубыточности Qкрит. точка пересечения прямой общих издержек и прямой выручки"},
    };
    for (const LabelRow& row : labels) {
        auto* label = new QLabel(QString::fromUtf8(row.text), &window);
        label->setTextFormat(Qt::PlainText);
        label->move(row.left, row.top);
        label->adjustSize();
        if (row.hint != nullptr) label->setToolTip(QString::fromUtf8(row.hint));
    }
    QFont heading = font;
    heading.setPixelSize(13);
    heading.setBold(true);
    // findChildren lists direct children in creation order, so first() is the label made from row
    // 0.
    window.findChildren<QLabel*>().first()->setFont(heading);

    static const BoxRow inputs[] = {{152, 40, 201, false},
                                    {152, 64, 201, false},
                                    {152, 88, 201, false},
                                    {152, 112, 201, false}};
    static const BoxRow outputs[] = {{232, 184, 121, true}, {232, 216, 121, true},
                                     {232, 248, 121, true}, {232, 280, 121, true},
                                     {232, 312, 121, true}, {232, 344, 121, true}};
    auto addBox = [&window](const BoxRow& row) {
        auto* box = new QLineEdit(&window);
        box->setGeometry(row.left, row.top, row.width, 21);
        box->setReadOnly(row.readOnly);
    };
    // Qt's tab chain follows creation order, so the inputs come first, then the button, then the
    // outputs.
    for (const BoxRow& row : inputs) addBox(row);
    auto* button = new QPushButton(QStringLiteral("Произвести расчет"), &window);
    button->setGeometry(96, 144, 169, 33);
    for (const BoxRow& row : outputs) addBox(row);

    window.show();
    // Closing the only window ends the loop, and its result becomes the exit status, which
    // startup_probe requires to be 0.
    return application.exec();
}
