/*
 * The text is kept in the page's element, so reading and writing both go there by id.
 */
#include "tedit.h"

#include "browser.h"

namespace breakeven {

std::string TEdit::utf8Text() const {
    return browser::readText(
        [this](char* buffer, std::size_t size) { return web_edit_text(id(), buffer, size); });
}

void TEdit::setUtf8Text(std::string_view text) {
    web_edit_set_text(id(), std::string(text).c_str());
}

}  // namespace breakeven
