// The window's hints on the page: the hint machine of the window model decides, this applies its
// decisions to the hint elements and to the page's one timer. The page is the screen a hint is
// kept on.
#pragma once

#include "form/hintmachine.h"

namespace breakeven {

class TForm;

class Hints {
public:
    // Onto the control `id` of `form`, or onto nothing of ours (form nullptr).
    void pointerMoved(const TForm* form, int id, Point pointer);
    void pointerLeft() { apply(machine_.pointerLeft()); }
    void keyOrButton() { apply(machine_.keyOrButton()); }
    void deactivated() { apply(machine_.deactivated()); }
    void hide() { apply(machine_.hide()); }
    void timerExpired();

private:
    void apply(const HintDecisions& decisions);

    HintMachine machine_;
};

}  // namespace breakeven
