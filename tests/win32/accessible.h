// What a screen reader reads of a window: the name, role and states of its client object, as the
// system's accessibility interface gives them.
#pragma once

#include <string>

#include "widetext.h"
#include "win32.h"

#include <oleacc.h>  // after <windows.h>, which it needs

namespace breakeven::test {

struct Read {
    std::string name;
    long role = 0;
    long state = 0;
};

// By __uuidof: the 64-bit import library's IID_IAccessible is a thunk, not the interface's id.
inline Read readAccessible(HWND control) {
    Read read;
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))) ||
        !object)
        return read;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (object->get_accName(self, &name) == S_OK && name) {
        read.name = toUtf8(name);
        SysFreeString(name);
    }
    VARIANT value{};
    if (object->get_accRole(self, &value) == S_OK && value.vt == VT_I4) read.role = value.lVal;
    VariantClear(&value);
    if (object->get_accState(self, &value) == S_OK && value.vt == VT_I4) read.state = value.lVal;
    VariantClear(&value);
    object->Release();
    return read;
}

// The role and the states as the system words them for a reader.
inline std::string spoken(const Read& read) {
    wchar_t text[128] = {};
    GetRoleTextW(static_cast<DWORD>(read.role), text, 128);
    std::string line = "\u00ab" + read.name + "\u00bb, " + toUtf8(text);
    for (int i = 0; i < 31; ++i) {
        const long bit = 1L << i;
        if (!(read.state & bit)) continue;
        GetStateTextW(static_cast<DWORD>(bit), text, 128);
        line += ", " + toUtf8(text);
    }
    return line;
}

}  // namespace breakeven::test
