// The application object: one per process, created before the window. It derives the title from
// the executable's path, owns the hidden zero-size window that carries the taskbar button with
// the title and the icon, holds the decimal separator of the user's locale, shows hints, runs the
// message loop, and shows every error that escapes the handling of a window message.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/applicationforms.h"
#include "handles.h"
#include "messagebox.h"
#include "tform.h"

struct tagMSG;

namespace breakeven {

class Hints;

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& title() const { return title_; }
    char32_t decimalSeparator() const { return decimalSeparator_; }
    HWND handle() const { return handle_; }
    TForm* mainForm() const { return forms_.main(); }

    // Creates a form (`new Form`), which the application keeps until it ends: the first one is
    // the main window, later ones are ordinary windows (form/applicationforms.h). An error while
    // creating it is a start-up error: it is shown in the "Application Error" box and run() then
    // returns 1 without showing anything.
    template <typename Form>
    void createForm(Form*& reference) {
        try {
            reference = new Form;
            forms_.adopt(std::unique_ptr<TForm>(reference));
        } catch (...) {
            startupFailed(std::current_exception());
        }
    }

    // Shows the main window as the start-up show state asks and runs the message loop until the
    // window closes. Returns the process's exit code: 0, or 1 after a start-up error.
    int run();

    // The plain message box of the window's own messages: captioned with the title, no icon,
    // one OK button. Returns when the user has closed it.
    void showMessage(std::string_view text);

    // The error box: the message with the closing ".", the title, the stop icon, one OK button.
    void showError(std::string_view message);

    // For window procedures: an error to show once the current message is finished.
    void keepError(std::exception_ptr error);
    // For tests: the kept error, which is then no longer shown.
    std::exception_ptr takePendingError() { return std::exchange(pendingError_, nullptr); }

    // Minimising the main window minimises the program to its taskbar button.
    void minimize();
    void settingsChanged();
    void applicationDeactivated();

private:
    friend struct ApplicationWindow;

    void startupFailed(std::exception_ptr error);
    void showPendingErrors();
    bool isDialogMessage(tagMSG& message);
    void restore();
    // The program's message box, over the main window, its user's text isolated by the marks
    // at `added`.
    void showBox(const std::wstring& text, const std::vector<std::size_t>& added, BoxIcon icon);

    std::string title_;
    char32_t decimalSeparator_ = U'.';
    HWND handle_ = nullptr;
    std::unique_ptr<Hints> hints_;
    ApplicationForms<TForm> forms_;
    std::exception_ptr pendingError_;
    bool startupError_ = false;
    bool minimized_ = false;
    int restoreCommand_ = 1;  // SW_SHOWNORMAL: how the main window comes back when restored
};

// The one application object, while it exists.
extern TApplication* Application;

}  // namespace breakeven
