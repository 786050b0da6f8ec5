/*
 * Decides when a hint shows and hides by answering each event with what the backend must do. It
 * remembers the control the pointer rests on, the one whose hint is shown and the one that is
 * spent, while a single timer serves both the rest and the hiding. Showing goes through showNow(),
 * and clearing the state through hideAll().
 */
#include "form/hintmachine.h"

#include <algorithm>
#include <utility>

namespace breakeven {

HintDecisions HintMachine::hideAll() {
    HintDecisions d;
    // Both answers must be taken before the state they depend on is cleared.
    d.stopTimer = timer_ != Timer::None;
    d.hide = shown_ != nullptr;
    timer_ = Timer::None;
    resting_ = nullptr;
    shown_ = nullptr;
    return d;
}

HintDecisions HintMachine::showNow(HintControl control, std::string text, Point pointer) {
    resting_ = nullptr;
    shown_ = control;
    // Spent from the moment it shows, so a key that hides the hint does not let the next move
    // bring it back.
    spent_ = control;
    timer_ = Timer::Hide;
    HintDecisions d;
    d.show = HintShow{std::move(text), pointer};
    d.startTimer = hidePause;
    return d;
}

HintDecisions HintMachine::pointerMoved(HintControl control, std::string_view hint, Point pointer) {
    if (!control || hint.empty()) {
        spent_ = nullptr;
        return hideAll();
    }
    if (shown_)
        return control == shown_ ? HintDecisions{} : showNow(control, std::string(hint), pointer);
    if (control == spent_) return {};
    // Every move starts the rest anew, at the pointer's latest place.
    resting_ = control;
    restingHint_ = hint;
    restingPointer_ = pointer;
    timer_ = Timer::Rest;
    HintDecisions d;
    d.startTimer = pause;
    return d;
}

HintDecisions HintMachine::pointerLeft() {
    spent_ = nullptr;
    return hideAll();
}

HintDecisions HintMachine::keyOrButton() {
    if (resting_) spent_ = resting_;
    return hideAll();
}

HintDecisions HintMachine::deactivated() {
    return hideAll();
}

HintDecisions HintMachine::hide() {
    return hideAll();
}

HintDecisions HintMachine::timerExpired(bool applicationActive) {
    // With the timer cleared first, hideAll() does not ask to stop a timer that has already run
    // out.
    const Timer expired = std::exchange(timer_, Timer::None);
    if (expired == Timer::Rest && resting_ && applicationActive)
        return showNow(resting_, restingHint_, restingPointer_);
    if (expired == Timer::Hide) {
        spent_ = shown_;
        return hideAll();
    }
    return {};  // a rest while another program is active: the next move starts it again
}

HintDecisions HintMachine::forget(HintControl control) {
    // Otherwise a later control with the same handle would count as spent.
    if (spent_ == control) spent_ = nullptr;
    if (shown_ == control || resting_ == control) return hideAll();
    return {};
}

Point placeHint(Point pointer, Size size, Rect screen) {
    const int right = screen.x + screen.width;
    const int bottom = screen.y + screen.height;
    Point place{pointer.x, pointer.y + HintMachine::pointerHeight};
    if (place.x + size.width > right) place.x = right - size.width;
    // For a pointer at y 590, a hint 20 high and a bottom of 600, 610 + 20 is too low, so the hint
    // goes to 570.
    if (place.y + size.height > bottom) place.y = pointer.y - size.height;
    place.x = std::max(place.x, screen.x);
    place.y = std::max(place.y, screen.y);
    return place;
}

}  // namespace breakeven
