// The calculator window: four starting values, the button and six results. Its layout, texts,
// hints and tab order are in Unit1.ui; this class only binds its controls and its handler.
#pragma once

#include "tbutton.h"
#include "tedit.h"
#include "tform.h"
#include "tlabel.h"

namespace breakeven {

class TForm1 : public TForm {
public:
    TEdit* Edit1;
    TEdit* Edit2;
    TEdit* Edit3;
    TEdit* Edit4;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TButton* Button1;
    TEdit* Edit5;
    TLabel* Label6;
    TEdit* Edit6;
    TLabel* Label7;
    TEdit* Edit7;
    TLabel* Label8;
    TEdit* Edit8;
    TLabel* Label9;
    TEdit* Edit9;
    TLabel* Label10;
    TEdit* Edit10;
    TLabel* Label11;

    void Button1Click(TObject* Sender);

    TForm1();
};

extern TForm1* Form1;

}  // namespace breakeven
