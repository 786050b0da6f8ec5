// What the page reports to the program: dom.js calls these from its event listeners. Each runs
// inside the application's dispatch, where an escaping error is caught and shown.
#include <emscripten.h>

#include <string>

#include "browser.h"
#include "tapplication.h"

namespace {

using breakeven::Application;

template <typename Handler>
void dispatch(Handler&& handler) {
    if (Application) Application->dispatch(std::forward<Handler>(handler));
}

// With the form the event is for: the one with the control `id`, or the active one.
template <typename Handler>
void withForm(Handler&& handler, int id = -1) {
    dispatch([&] {
        breakeven::TForm* form = id >= 0 ? Application->formOf(id) : Application->activeForm();
        if (form) handler(*form);
    });
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void breakeven_click(int id) {
    withForm([&](breakeven::TForm& form) { form.click(id); }, id);
}

EMSCRIPTEN_KEEPALIVE void breakeven_tab(int backwards) {
    withForm([&](breakeven::TForm& form) { form.focusNext(backwards != 0); });
}

EMSCRIPTEN_KEEPALIVE void breakeven_focused(int id) {
    dispatch([&] { Application->focused(id); });
}

EMSCRIPTEN_KEEPALIVE void breakeven_activated() {
    withForm([&](breakeven::TForm& form) { form.activate(); });
}

EMSCRIPTEN_KEEPALIVE void breakeven_deactivated() {
    dispatch([] { Application->hints().deactivated(); });
}

EMSCRIPTEN_KEEPALIVE void breakeven_box_closed() {
    dispatch([] { Application->boxClosed(); });
}

EMSCRIPTEN_KEEPALIVE void breakeven_pointer_moved(int id, int x, int y) {
    dispatch([&] {
        const breakeven::TForm* form = id >= 0 ? Application->formOf(id) : nullptr;
        Application->hints().pointerMoved(form, id, {x, y});
    });
}

EMSCRIPTEN_KEEPALIVE void breakeven_pointer_left() {
    dispatch([] { Application->hints().pointerLeft(); });
}

EMSCRIPTEN_KEEPALIVE void breakeven_key_or_button() {
    dispatch([] { Application->hints().keyOrButton(); });
}

EMSCRIPTEN_KEEPALIVE void breakeven_timer() {
    dispatch([] { Application->hints().timerExpired(); });
}

EMSCRIPTEN_KEEPALIVE void breakeven_paste(int id) {
    withForm(
        [&](breakeven::TForm& form) {
            form.paste(id, breakeven::browser::readUnits(web_pasted_text));
        },
        id);
}

EMSCRIPTEN_KEEPALIVE void breakeven_locale_changed() {
    dispatch([] { Application->localeChanged(); });
}

EMSCRIPTEN_KEEPALIVE void breakeven_viewport_changed() {
    dispatch([] { Application->placeForms(); });
}
}
