// A form as assistive technology meets it: a window (a frame on AT-SPI) named by its caption,
// minimised or not, as the desktop's other programs are.
#pragma once

namespace breakeven {

// Makes Qt give every TForm that interface; the first call does it, the others nothing.
void announceFormsAsWindows();

}  // namespace breakeven
