#include "tedit.h"

#include "widetext.h"
#include "win32.h"

namespace breakeven {

std::string TEdit::utf8Text() const {
    const int length = GetWindowTextLengthW(handle());
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(handle(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return toUtf8(text);
}

void TEdit::setUtf8Text(std::string_view text) {
    SetWindowTextW(handle(), toWide(text).c_str());
}

}  // namespace breakeven
