// The application object: one per page, created before the window. It derives the title from the
// page's file name and makes it the page's title, holds the decimal separator of the browser's
// locale, shows hints and message boxes, and shows every error that escapes the handling of an
// event of the page. The browser's event loop is the message loop: run() returns to it and the
// application lives on as long as the page.
#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "form/applicationforms.h"
#include "form/usertext.h"
#include "hints.h"
#include "tform.h"

namespace breakeven {

class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& title() const { return state_->title; }
    // Read from the browser at the first calculation, not at start, where the browser's first
    // number format would delay the window; read again after a change of the page's language.
    char32_t decimalSeparator() const;
    TForm* mainForm() const { return state_->forms.main(); }
    // The form with the control numbered `id`, or nullptr.
    TForm* formOf(int id) const;
    // The form that had the focus last: the keyboard's and the activation's.
    TForm* activeForm() const;
    void focused(int id);
    Hints& hints() { return state_->hints; }

    // Creates a form (`new Form`), which the application keeps until it ends: the first one is
    // the main window, later ones are ordinary windows (form/applicationforms.h). An error while
    // creating it is a start-up error: it is shown in the "Application Error" box and run() then
    // returns 1 without showing a window.
    template <typename Form>
    void createForm(Form*& reference) {
        try {
            reference = new Form;
            state_->forms.adopt(std::unique_ptr<TForm>(reference));
        } catch (...) {
            reference = nullptr;
            startupFailed(std::current_exception());
        }
    }

    // Gives the main window the focus on its first tab stop and hands the page to the browser's
    // event loop, every window shown. Returns only after a start-up error, with 1.
    int run();

    // The plain message box of the window's own messages: captioned with the title, no icon, one
    // OK button. It is modal over the page; boxes asked for while one is open follow in turn.
    void showMessage(std::string_view text);
    // The error box: the message with the closing ".", the title, the stop icon, one OK button.
    void showError(std::string_view message);

    // Runs what an event of the page asks for; an error that escapes it is shown in the error box.
    template <typename Handler>
    void dispatch(Handler&& handler) noexcept {
        try {
            handler();
        } catch (...) {
            showEscapedError(std::current_exception());
        }
    }

    void boxClosed();
    // Each window placed again in the page's viewport as it now is.
    void placeForms();
    void localeChanged();

private:
    struct Box {
        std::string caption;
        std::string text;
        bool stopIcon;
        std::vector<int> marks;  // the isolation marks added to the text (UTF-16 positions)
    };
    struct State {
        std::string title;
        std::optional<char32_t> decimalSeparator;
        Hints hints;
        ApplicationForms<TForm> forms;
        TForm* activeForm = nullptr;
        std::deque<Box> waitingBoxes;
        bool boxShown = false;
        bool startupError = false;
    };

    explicit TApplication(std::unique_ptr<State> state);
    void startupFailed(std::exception_ptr error);
    void showEscapedError(std::exception_ptr error) noexcept;
    // An error box of `text`, whose marks copying leaves out.
    static Box isolatedBox(std::string caption, const IsolatedText& text);
    void showBox(Box box);

    std::unique_ptr<State> state_;
};

// The one application object, while it exists.
extern TApplication* Application;

}  // namespace breakeven
