/*
 * Builds the form from its resource, keeps typed pointers to its controls, and turns a button
 * click into six results. The constructor ties the handler's name to Button1Click, loads the
 * resource, then looks each control up by name, so the click code can use the pointers directly. A
 * click reads all four inputs before computing and writes the results only after the whole
 * computation has succeeded.
 */
#include "Unit1.h"

#include "core/breakeven.h"
#include "core/numtext.h"
#include "tapplication.h"

namespace breakeven {

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    bindHandler("Button1Click", [this](TObject* sender) { Button1Click(sender); });
    loadFormResource("Unit1");
    // Lookups must follow the load, which creates the controls, and the names must match those in
    // the resource.
    Edit1 = component<TEdit>("Edit1");
    Edit2 = component<TEdit>("Edit2");
    Edit3 = component<TEdit>("Edit3");
    Edit4 = component<TEdit>("Edit4");
    Label1 = component<TLabel>("Label1");
    Label2 = component<TLabel>("Label2");
    Label3 = component<TLabel>("Label3");
    Label4 = component<TLabel>("Label4");
    Label5 = component<TLabel>("Label5");
    Button1 = component<TButton>("Button1");
    Edit5 = component<TEdit>("Edit5");
    Label6 = component<TLabel>("Label6");
    Edit6 = component<TEdit>("Edit6");
    Label7 = component<TLabel>("Label7");
    Edit7 = component<TEdit>("Edit7");
    Label8 = component<TLabel>("Label8");
    Edit8 = component<TEdit>("Edit8");
    Label9 = component<TLabel>("Label9");
    Edit9 = component<TEdit>("Edit9");
    Label10 = component<TLabel>("Label10");
    Edit10 = component<TEdit>("Edit10");
    Label11 = component<TLabel>("Label11");
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    const std::string price = Edit1->utf8Text();
    const std::string people = Edit2->utf8Text();
    const std::string variableCosts = Edit3->utf8Text();
    const std::string fixedCosts = Edit4->utf8Text();
    // Only zero-length text stops here; a lone space passes and makes computeFigures throw.
    for (const std::string* input : {&price, &people, &variableCosts, &fixedCosts}) {
        if (input->empty()) {
            Application->showMessage("Ошибка. Заполните начальные данные");
            return;
        }
    }

    // One separator for the whole click, reading and writing alike.
    const char32_t separator = Application->decimalSeparator();
    // If this throws, no result box has been touched and the previous figures stay on show.
    const Figures figures = computeFigures(price, people, variableCosts, fixedCosts, separator);
    Edit5->setUtf8Text(writeReal(figures.revenue, separator));
    Edit6->setUtf8Text(writeReal(figures.marginalIncome, separator));
    Edit7->setUtf8Text(writeReal(figures.profit, separator));
    Edit8->setUtf8Text(writeReal(figures.breakEvenThreshold, separator));
    Edit9->setUtf8Text(writeReal(figures.safetyMargin, separator));
    Edit10->setUtf8Text(writeReal(figures.criticalBuyers, separator));
}

}  // namespace breakeven
