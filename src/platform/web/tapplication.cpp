#include "tapplication.h"

#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "browser.h"
#include "core/decimalseparator.h"
#include "core/messages.h"
#include "core/title.h"
#include "form/usertext.h"
#include "utf16.h"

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

char32_t browserDecimalSeparator() {
    char16_t symbol[8] = {};  // the rule takes one code point: longer symbols need not be whole
    const std::size_t length = web_decimal_symbol(symbol, std::size(symbol));
    return decimalSeparatorOf(std::u16string_view(symbol, std::min(length, std::size(symbol))));
}

}  // namespace

TApplication::TApplication(int& /*argc*/, char** /*argv*/) : state_(std::make_unique<State>()) {
    Application = this;
    state_->title = applicationTitle(pageName(browser::readText(web_page_path)));
    web_page_set_title(state_->title.c_str());
}

TApplication::TApplication(std::unique_ptr<State> state) : state_(std::move(state)) {
    Application = this;
}

TApplication::~TApplication() {
    if (Application == this) Application = nullptr;
}

TForm* TApplication::formOf(int id) const {
    for (std::size_t i = 0; i < state_->forms.size(); ++i) {
        if (state_->forms.at(i)->control(id)) return state_->forms.at(i);
    }
    return nullptr;
}

TForm* TApplication::activeForm() const {
    return state_->activeForm ? state_->activeForm : mainForm();
}

void TApplication::focused(int id) {
    if (TForm* form = formOf(id)) {
        state_->activeForm = form;
        form->focused(id);
    }
}

void TApplication::startupFailed(std::exception_ptr error) {
    const auto [kind, message] = describeError(error);
    state_->activeForm = nullptr;
    state_->forms.clear();
    state_->startupError = true;
    // A WebAssembly module has no load address: the code's place is given as 0. The page's file
    // name is the user's to choose and the message may quote a form description: both are kept
    // from reordering the text around them.
    const std::string module = pageName(browser::readText(web_page_path));
    const std::u16string text = toUtf16(startupErrorText(kind, module, 0, message));
    const std::vector<TextSpan> userText =
        startupErrorUserText(text, toUtf16(kind), toUtf16(module), toUtf16(message));
    showBox(isolatedBox("Application Error", isolateUserText(text, userText)));
}

int TApplication::run() {
    if (state_->startupError || !mainForm()) return 1;
    mainForm()->activate();
    // main() returns into the browser, which runs every later event; main's frame is unwound on
    // the way, destructors included, so what the page runs on moves to an application object of
    // the page's lifetime.
    new TApplication(std::move(state_));
    emscripten_exit_with_live_runtime();
    return 0;
}

void TApplication::showMessage(std::string_view text) {
    showBox({state_->title, std::string(text), false, {}});
}

void TApplication::showError(std::string_view message) {
    // A pasted text echoed in the message is kept from reordering the program's words.
    const std::u16string text = toUtf16(errorBoxText(message));
    showBox(isolatedBox(state_->title, isolateUserText(text, quotedText(text))));
}

void TApplication::showEscapedError(std::exception_ptr error) noexcept {
    try {
        showError(describeError(error).message);
    } catch (...) {
        // Out of memory for the message itself: nothing more can be shown.
    }
}

TApplication::Box TApplication::isolatedBox(std::string caption, const IsolatedText& text) {
    return {std::move(caption), toUtf8(text.text), true,
            std::vector<int>(text.added.begin(), text.added.end())};
}

void TApplication::showBox(Box box) {
    state_->hints.hide();
    if (state_->boxShown) {
        state_->waitingBoxes.push_back(std::move(box));
        return;
    }
    state_->boxShown = true;
    web_box_show(box.caption.c_str(), box.text.c_str(), box.stopIcon, box.marks.data(),
                 box.marks.size());
}

void TApplication::boxClosed() {
    state_->boxShown = false;
    if (!state_->waitingBoxes.empty()) {
        Box next = std::move(state_->waitingBoxes.front());
        state_->waitingBoxes.pop_front();
        showBox(std::move(next));
        return;
    }
    if (TForm* form = activeForm()) form->activate();
}

void TApplication::placeForms() {
    for (std::size_t i = 0; i < state_->forms.size(); ++i) state_->forms.at(i)->place();
}

char32_t TApplication::decimalSeparator() const {
    if (!state_->decimalSeparator) state_->decimalSeparator = browserDecimalSeparator();
    return *state_->decimalSeparator;
}

void TApplication::localeChanged() {
    state_->decimalSeparator.reset();
}

}  // namespace breakeven
