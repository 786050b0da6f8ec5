// The program's entry: the application object, the one window, the message loop.
#include "Unit1.h"
#include "tapplication.h"

int main(int argc, char* argv[]) {
    using namespace breakeven;
    TApplication application(argc, argv);
    application.createForm(Form1);
    return application.run();
}
