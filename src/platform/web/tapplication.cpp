#include "tapplication.h"

#include <emscripten.h>

#include "browser.h"
#include "core/messages.h"
#include "core/title.h"
#include "decimalseparator.h"

namespace breakeven {

TApplication* Application = nullptr;

namespace {

// The title comes from the page's file name, as a program's comes from its executable's. A
// server's directory page (an address ending in "/", or its index.html) is named by its
// directory; a site at a server's root by the program's own name.
std::string pageName(std::string path) {
    const auto lastPart = [&] {
        const auto slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    };
    std::string name = lastPart();
    if (name.empty() || name.starts_with("index.")) {
        path.resize(path.size() - name.size());
        while (!path.empty() && path.back() == '/') path.pop_back();
        name = lastPart();
    }
    return name.empty() ? "breakeven" : name;
}

}  // namespace

TApplication::TApplication(int& /*argc*/, char** /*argv*/) : state_(std::make_unique<State>()) {
    Application = this;
    state_->decimalSeparator = browserDecimalSeparator();
    state_->title = applicationTitle(pageName(browser::readText(web_page_path)));
    web_page_set_title(state_->title.c_str());
}

TApplication::TApplication(std::unique_ptr<State> state) : state_(std::move(state)) {
    Application = this;
}

TApplication::~TApplication() {
    if (Application == this) Application = nullptr;
}

void TApplication::adoptMainForm(std::unique_ptr<TForm> form) {
    state_->mainForm = std::move(form);
}

void TApplication::startupFailed(std::exception_ptr error) {
    const auto [kind, message] = describeError(error);
    state_->mainForm.reset();
    state_->startupError = true;
    // A WebAssembly module has no load address: the code's place is given as 0.
    showBox({"Application Error",
             startupErrorText(kind, pageName(browser::readText(web_page_path)), 0, message), true});
}

int TApplication::run() {
    if (state_->startupError || !state_->mainForm) return 1;
    state_->mainForm->activate();
    // main() returns into the browser, which runs every later event; main's frame is unwound on
    // the way, destructors included, so what the page runs on moves to an application object of
    // the page's lifetime.
    new TApplication(std::move(state_));
    emscripten_exit_with_live_runtime();
    return 0;
}

void TApplication::showMessage(std::string_view text) {
    showBox({state_->title, std::string(text), false});
}

void TApplication::showError(std::string_view message) {
    showBox({state_->title, errorBoxText(message), true});
}

void TApplication::showEscapedError(std::exception_ptr error) noexcept {
    try {
        showError(describeError(error).message);
    } catch (...) {
        // Out of memory for the message itself: nothing more can be shown.
    }
}

void TApplication::showBox(Box box) {
    state_->hints.hide();
    if (state_->boxShown) {
        state_->waitingBoxes.push_back(std::move(box));
        return;
    }
    state_->boxShown = true;
    web_box_show(box.caption.c_str(), box.text.c_str(), box.stopIcon);
}

void TApplication::boxClosed() {
    state_->boxShown = false;
    if (!state_->waitingBoxes.empty()) {
        Box next = std::move(state_->waitingBoxes.front());
        state_->waitingBoxes.pop_front();
        showBox(std::move(next));
        return;
    }
    if (TForm* form = mainForm()) form->activate();
}

void TApplication::localeChanged() {
    state_->decimalSeparator = browserDecimalSeparator();
}

}  // namespace breakeven
