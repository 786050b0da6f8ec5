// The program's message box, in place of the system's, which grows as wide as the longest line of
// its text (a pasted page of digits put its OK button off the screen). Modal, with a caption, the
// system's stop icon or none, and one OK button that is the default and the cancel button (Enter
// and Esc close the box). The text, plain as given, wraps within half the width of the screen,
// within words where a word is longer, and scrolls where it is taller than the screen: by the
// scroll bar, and from the OK button, which keeps the focus, by Page Up and Down, the arrows, Home
// and End. Tab reaches the text for selecting a part of it; Ctrl+C copies the selection, or the
// whole message when nothing is selected or the focus is on OK, without the isolation marks. The
// text control's own text, which screen readers and programs that read boxes get, is the message
// without them too; they are drawn as nothing, and letters the font lacks come from another font
// (shapedtext.h). The box is centred on the screen of the window it is shown over and drawn in
// the classic style.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "handles.h"

namespace breakeven {

enum class BoxIcon { none, error };

struct BoxMessage {
    std::wstring caption;
    std::wstring text;               // as shown, isolation marks included
    std::vector<std::size_t> added;  // the positions in `text` of the marks, in order
    BoxIcon icon = BoxIcon::none;
};

// Shows the box owned by `owner` (none for a box of its own on the taskbar), centred on the
// monitor of `over` (the primary one when null), and returns when the user has closed it.
void showMessageBox(HWND owner, HWND over, const BoxMessage& message);

}  // namespace breakeven
