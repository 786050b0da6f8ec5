// The application object: one per process, created before the window. It derives the title from
// the executable's path, holds the decimal separator of the user's locale, switches hints on,
// and is the one place where an error escaping an event handler is caught and shown.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "form/applicationforms.h"

class QWidget;

namespace breakeven {

class Hints;
class MessageBox;

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    const std::string& title() const { return title_; }
    char32_t decimalSeparator() const { return decimalSeparator_; }
    Hints& hints() { return *hints_; }

    // Creates a form (`new Form`), which the application keeps until it ends: the first one is
    // the main window, later ones are ordinary windows (form/applicationforms.h). An error while
    // creating it is a start-up error: it is shown in the "Application Error" box and run() then
    // returns 1 without showing anything.
    template <typename Form>
    void createForm(Form*& reference) {
        try {
            reference = new Form;
            adoptForm(reference);
        } catch (...) {
            startupFailed(std::current_exception());
        }
    }

    // Shows the main window at its designed place and runs the message loop until it closes.
    // Returns the process's exit code: 0, or 1 after a start-up error.
    int run();

    // The plain message box of the window's own messages: captioned with the title, no icon,
    // one OK button, modal. Returns when the user has closed it.
    void showMessage(std::string_view text);

    // The error box for an error that escaped an event handler: the message with the closing
    // ".", captioned with the title, the stop icon, one OK button.
    void showError(std::string_view message);

    // Runs an event handler. Qt's widget code cannot be unwound by an exception, so an error is
    // kept here and raised again by notify() once Qt has finished the event.
    static void runHandler(const std::function<void()>& handler);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void adoptForm(QWidget* form);
    void startupFailed(std::exception_ptr error);
    void loadQtTranslations();
    void showModal(MessageBox& box);

    std::string title_;
    char32_t decimalSeparator_ = U'.';
    std::unique_ptr<Hints> hints_;
    ApplicationForms<QWidget> forms_;
    bool startupError_ = false;
    int notifyDepth_ = 0;
    std::exception_ptr pendingError_;
};

// The one application object, while it exists.
extern TApplication* Application;

}  // namespace breakeven
