#include "classiclook.h"

#include <string>

#include "win32.h"

#include <commctrl.h>  // after <windows.h>, which it needs

namespace breakeven {

namespace {

// The system library `name`, loaded from the system's folder and never the program's.
HMODULE systemLibrary(const wchar_t* name) {
    if (HMODULE loaded = GetModuleHandleW(name)) return loaded;
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    path.resize(length);
    return LoadLibraryW((path + L'\\' + name).c_str());
}

template <typename Function>
Function* functionOf(HMODULE library, const char* name) {
    const FARPROC found = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

void drawClassic(HWND control) {
    using SetWindowThemeFunction = HRESULT WINAPI(HWND, const wchar_t*, const wchar_t*);
    static const auto setWindowTheme =
        functionOf<SetWindowThemeFunction>(systemLibrary(L"uxtheme.dll"), "SetWindowTheme");
    // No theme class is named " ", so the control finds no theme and draws itself as without
    // themes. (An empty list would do on Windows; Wine takes it for no list at all.)
    if (setWindowTheme) setWindowTheme(control, L" ", L" ");
}

bool loadCommonControls() {
    static const bool loaded = [] {
        HMODULE library = systemLibrary(L"comctl32.dll");
        using InitFunction = BOOL WINAPI(const INITCOMMONCONTROLSEX*);
        const auto init = functionOf<InitFunction>(library, "InitCommonControlsEx");
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
        return init && init(&classes);
    }();
    return loaded;
}

}  // namespace breakeven
