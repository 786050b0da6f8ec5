// The program with a second window of the same class, made after the main one: an ordinary
// window of the program, with controls of its own.
#include "Unit1.h"
#include "tapplication.h"

int main(int argc, char* argv[]) {
    using namespace breakeven;
    TApplication application(argc, argv);
    application.createForm(Form1);
    TForm1* second = nullptr;
    application.createForm(second);
    return application.run();
}
