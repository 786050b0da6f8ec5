// Focus decisions that do not depend on the toolkit.
#pragma once

namespace breakeven {

// How a control got the focus, as far as the rules care.
enum class FocusEntry {
    Keyboard,          // Tab or Shift+Tab
    WindowActivation,  // the window became active again and gave the focus back
    Pointer,           // a click
    Other,             // the program, a popup closing, anything else
};

// An edit box entered by the keyboard or by the window's activation has its whole text selected,
// so that typing replaces it; a click places the caret where the user pointed.
constexpr bool selectsAllOnEntry(FocusEntry entry) {
    return entry == FocusEntry::Keyboard || entry == FocusEntry::WindowActivation;
}

}  // namespace breakeven
