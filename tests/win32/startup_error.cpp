// A program whose window's description is damaged: the start-up error box, then exit code 1.
#include "tapplication.h"
#include "tform.h"

namespace {

class TDamagedForm : public breakeven::TForm {
public:
    TDamagedForm() { loadForm("<ui version=\"4.0\">\n<class>TDamagedForm"); }
};

}  // namespace

int main(int argc, char* argv[]) {
    breakeven::TApplication application(argc, argv);
    TDamagedForm* form = nullptr;
    application.createForm(form);
    return application.run();
}
