// The page's side of the backend: the functions of dom.js, which make and change the page's
// elements. Controls are numbered across the page, so that the number alone names one. Texts are
// UTF-8, NUL-terminated. Nothing here decides anything: the rules are on the C++ side.
#pragma once

#include <cstddef>
#include <string>

extern "C" {

enum BrowserControlKind { browserLabel = 0, browserEdit = 1, browserButton = 2 };

// The page's own title, and the window inside it, which shows the page's icon in its caption.
void web_page_set_title(const char* title);
// Writes the path of the page's address, decoded, into `buffer` (at most size - 1 bytes and a
// NUL); returns its whole length in bytes. The other functions that fill a buffer do the same.
std::size_t web_page_path(char* buffer, std::size_t size);
// A window of the page, numbered from 0 in the order made; it and its controls leave the page
// when destroyed.
int web_window_create(const char* caption, int clientWidth, int clientHeight, const char* font);
void web_window_destroy(int window);
void web_window_move(int window, int left, int top);
int web_window_outer_width(int window);
int web_window_outer_height(int window);
int web_viewport_width();
int web_viewport_height();

void web_control_create(int window, int id, int kind, const char* name, const char* text,
                        int readOnly);
void web_control_place(int id, int left, int top, int width, int height, const char* font);
// The label `labelId` names the box `boxId` for screen readers.
void web_control_name_by(int boxId, int labelId);
// The hint text, shown by web_hint_show and read as the description of the control and the box
// it names.
void web_control_set_hint(int id, int describedId, const char* text);

void web_focus(int id, int selectAll);
std::size_t web_edit_text(int id, char* buffer, std::size_t size);
void web_edit_set_text(int id, const char* text);
// Replaces the selection of a box with `text`, the caret after it.
void web_edit_insert(int id, const char* text);
// The text being pasted or dropped, in UTF-16 units, as web_decimal_symbol gives its symbol.
std::size_t web_pasted_text(char16_t* buffer, std::size_t size);

// Text metrics of the browser: the advance and ink of a line of text, the line height of a font.
int web_text_width(const char* font, const char* text);
int web_text_height(const char* font, const char* text);
int web_font_available(const char* family);

// The decimal symbol of the browser's default locale, in UTF-16 units (at most `size` of them);
// returns its whole length in units. No NUL follows it.
std::size_t web_decimal_symbol(char16_t* buffer, std::size_t size);

// A modal box over the page: caption, text, the stop icon or none, one OK button. The text's
// units at the `markCount` positions of `marks` are isolation marks the program added: a copy of
// the text leaves them out.
void web_box_show(const char* caption, const char* text, int stopIcon, const int* marks,
                  std::size_t markCount);

// The hint of control `id`, made visible where it cannot be seen yet, so that it can be measured;
// then placed at its place in the page's viewport.
void web_hint_prepare(int id, int viewportWidth);
int web_hint_width();
int web_hint_height();
void web_hint_move(int left, int top);
void web_hint_hide();
void web_timer_start(int milliseconds);
void web_timer_stop();
int web_page_active();
}

namespace breakeven::browser {

// A text the page gives by one of the functions above that write into a buffer.
template <typename Fill>
std::string readText(Fill fill) {
    // The page writes at most size - 1 bytes and a NUL; it answers with the whole text's length.
    std::string text(64, '\0');
    std::size_t length = fill(text.data(), text.size());
    if (length >= text.size()) {
        text.resize(length + 1);
        length = fill(text.data(), text.size());
    }
    text.resize(length);
    return text;
}

// The same for a text the page gives in UTF-16 units, which may hold a NUL.
template <typename Fill>
std::u16string readUnits(Fill fill) {
    std::u16string units(64, u'\0');
    const std::size_t length = fill(units.data(), units.size());
    if (length > units.size()) {
        units.resize(length);
        fill(units.data(), units.size());
    }
    units.resize(length);
    return units;
}

}  // namespace breakeven::browser
