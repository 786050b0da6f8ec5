// The window handle type without the Windows headers, so that the program's own sources see none
// of their macros. It is the type <windows.h> declares under STRICT.
#pragma once

struct HWND__;
using HWND = HWND__*;
