// When a control's hint (its tool-tip) shows and hides, as a state machine without a toolkit:
// the backend reports what the user does and when its one timer runs out; the machine answers
// with what to do now. The rules:
// - a hint is shown when the pointer has rested `pause` ms on a control with a hint, only while
//   the program is the active application;
// - it hides after `hidePause` ms, at once when the pointer moves onto something without a hint
//   or leaves the program's windows, on any key or mouse button, and when the program loses
//   activation;
// - moving straight from one hinted control to another while a hint shows switches at once;
// - a control whose hint was shown, or whose rest a key or button cancelled, shows no hint again
//   until the pointer has been elsewhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/formmodel.h"

namespace breakeven {

// The backend's own handle of a control; the machine only compares it.
using HintControl = const void*;

struct HintShow {
    std::string text;
    Point pointer;  // where the pointer is, in screen pixels: placeHint() gives the hint's place
    friend bool operator==(const HintShow&, const HintShow&) = default;
};

// What to do now, in this order: stop the timer, hide the hint, show one, start the timer (which
// replaces a timer still running).
struct HintDecisions {
    bool stopTimer = false;
    bool hide = false;
    std::optional<HintShow> show;
    std::optional<int> startTimer;  // milliseconds
    friend bool operator==(const HintDecisions&, const HintDecisions&) = default;
};

class HintMachine {
public:
    static constexpr int pause = 500;
    static constexpr int hidePause = 2500;
    // Distance from the pointer's hot spot to just below its image.
    static constexpr int pointerHeight = 20;

    // The pointer moved, no button held, onto `control` (nullptr: onto nothing of ours that has a
    // hint) whose hint is `hint`.
    HintDecisions pointerMoved(HintControl control, std::string_view hint, Point pointer);
    HintDecisions pointerLeft();  // left the program's windows
    HintDecisions keyOrButton();  // a key, a mouse button pressed or released, the wheel
    HintDecisions deactivated();  // a window of the program, or the program, lost activation
    HintDecisions timerExpired(bool applicationActive);
    HintDecisions hide();                       // the program hides it, say before a message box
    HintDecisions forget(HintControl control);  // the control is gone

    HintControl shownFor() const { return shown_; }

private:
    enum class Timer { None, Rest, Hide };

    HintDecisions hideAll();
    HintDecisions showNow(HintControl control, std::string text, Point pointer);

    Timer timer_ = Timer::None;
    HintControl resting_ = nullptr;
    std::string restingHint_;
    Point restingPointer_;
    HintControl shown_ = nullptr;
    HintControl spent_ = nullptr;
};

// Where a hint of `size` goes for the pointer at `pointer` on `screen`: just below the pointer's
// image, moved left or above the pointer when it would leave the screen, never off its top-left.
Point placeHint(Point pointer, Size size, Rect screen);

}  // namespace breakeven
