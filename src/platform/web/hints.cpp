/*
 * Turns pointer and timer events into calls on the hint machine and carries out on the page the
 * decisions it returns.
 */
#include "hints.h"

#include "browser.h"
#include "tform.h"

namespace breakeven {

void Hints::pointerMoved(const TForm* form, int id, Point pointer) {
    const TControl* control = form ? form->control(id) : nullptr;
    apply(machine_.pointerMoved(control, control ? form->hintOf(id) : std::string(), pointer));
}

void Hints::timerExpired() {
    // Only while the program is the active application: its page has the focus.
    apply(machine_.timerExpired(web_page_active() != 0));
}

void Hints::apply(const HintDecisions& decisions) {
    if (decisions.stopTimer) web_timer_stop();
    if (decisions.hide) web_hint_hide();
    if (decisions.show) {
        const auto* control = static_cast<const TControl*>(machine_.shownFor());
        const Rect viewport{0, 0, web_viewport_width(), web_viewport_height()};
        // Prepared before it is measured, because the size that placeHint needs is read back from
        // the page.
        web_hint_prepare(control->id(), viewport.width);
        const Point place =
            placeHint(decisions.show->pointer, {web_hint_width(), web_hint_height()}, viewport);
        web_hint_move(place.x, place.y);
    }
    // Started last, so decisions that both stop and start the timer leave it running.
    if (decisions.startTimer) web_timer_start(*decisions.startTimer);
}

}  // namespace breakeven
