// Functions of user32 that the Windows versions the program runs on do not all have (the per
// monitor density ones came with Windows 10 1607): looked up when the program runs, so that it
// still starts on Windows 7.
#pragma once

#include "win32.h"

namespace breakeven {

// The function `name` of `module`, or nullptr where it has none (or there is no module).
template <typename Function>
Function* moduleFunction(HMODULE module, const char* name) {
    const FARPROC found = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(found));
}

// The function `name` of user32, or nullptr where this Windows lacks it.
template <typename Function>
Function* user32Function(const char* name) {
    return moduleFunction<Function>(GetModuleHandleW(L"user32.dll"), name);
}

using GetDpiForSystemFunction = UINT WINAPI();
using GetDpiForWindowFunction = UINT WINAPI(HWND);
using AdjustWindowRectExForDpiFunction = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFunction = BOOL WINAPI(UINT, UINT, void*, UINT, UINT);

}  // namespace breakeven
