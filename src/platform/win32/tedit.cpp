#include "tedit.h"

#include "form/pasterule.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {

namespace {

// The clipboard's text as it was put there. The system's text ends at its first NUL, but the
// clipboard holds the whole of what was put: what follows an inner NUL up to the trailing ones
// (the terminator, and any zeros an allocation was padded with) is text too.
std::wstring clipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            std::size_t length = GlobalSize(data) / sizeof(wchar_t);
            while (length > 0 && units[length - 1] == L'\0') --length;
            text.assign(units, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// The procedure the boxes were made with: the system's, the same for every box. It is kept here
// once, since keeping it in each box's user data costs a call to Wine's server for every box.
// Only a box that came to the program with another procedure keeps that one in its user data.
WNDPROC systemEditProcedure = nullptr;

WNDPROC systemProcedureOf(HWND box) {
    const LONG_PTR own = GetWindowLongPtrW(box, GWLP_USERDATA);
    return own ? reinterpret_cast<WNDPROC>(own) : systemEditProcedure;
}

LRESULT CALLBACK editProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC system = systemProcedureOf(box);
    switch (message) {
        case WM_KEYDOWN:
            // Shift+Insert pastes as Ctrl+V does (Wine's box would paste it by itself).
            if (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0) {
                SendMessageW(box, WM_PASTE, 0, 0);
                return 0;
            }
            break;
        case WM_CHAR:
            // Ctrl+A selects the whole text, as in the other programs of the desktop; the
            // system's classic box has no key for it.
            if (wParam == 0x01) {
                SendMessageW(box, EM_SETSEL, 0, -1);
                return 0;
            }
            break;
        case WM_PASTE:
            // Ctrl+V, Shift+Insert and the menu's Paste come here; a read-only box refuses.
            if (GetWindowLongPtrW(box, GWL_STYLE) & ES_READONLY) return 0;
            if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
                const std::wstring line = pastedLine(std::wstring_view(clipboardText(box)));
                SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
            }
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(system));
            if (system != systemEditProcedure) SetWindowLongPtrW(box, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return CallWindowProcW(system, box, message, wParam, lParam);
}

}  // namespace

TEdit::TEdit(HWND handle, std::string name) : TControl(handle, std::move(name)) {
    SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);  // as much as the system can hold
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(editProcedure)));
    if (!systemEditProcedure) systemEditProcedure = previous;
    if (previous != systemEditProcedure)
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(previous));
}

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
