// The hint rules on a fake clock: sequences of what the user does, at given milliseconds, against
// the hint the user sees after each step.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "casename.h"
#include "form/hintmachine.h"

namespace breakeven {
namespace {

// Three controls: two with hints, one without.
const int labelA = 0, labelB = 0, box = 0;
// A control is identified by address alone. The three integers have equal values but distinct
// addresses, so the handles differ.
const HintControl A = &labelA, B = &labelB, Box = &box;

struct Step {
    enum Kind { Wait, Move, Leave, Key, Deactivate, Inactive, Forget };
    // Absolute time from the start of the sequence, not a delay. Steps must be listed in rising
    // order, because the fake clock is simply set to this value.
    int at;  // ms
    Kind kind;
    // Null in a Move means that the pointer is over no control.
    HintControl control = nullptr;
    Point pointer{};
    const char* sees = "";  // the hint shown after the step, "" for none
};

// Drives the machine as a backend does: one timer, the hint window, the program's activation.
class FakeClockBackend {
public:
    // Runs the timer expiries that fall due up to the step's time, then performs the step itself,
    // so the machine sees events in the order of the clock.
    void step(const Step& s) {
        // A loop, because an expiry may start a timer that is due in the same step. After a move
        // at 0, a wait until 3000 fires at 500, which shows the hint, and again at 3000, which
        // hides it. A deadline equal to the step's time counts as due, so the hint is visible at
        // 500 but not at 499.
        while (deadline_ && *deadline_ <= s.at) {
            // Sets the clock to the expiry, so that a timer started by it is measured from there
            // and not from the step.
            now_ = *deadline_;
            // Cleared before the decisions are applied; clearing it afterwards would discard a
            // timer they have just started.
            deadline_.reset();
            apply(machine_.timerExpired(active_));
        }
        now_ = s.at;
        switch (s.kind) {
            case Step::Wait:
                break;
            case Step::Move:
                apply(machine_.pointerMoved(s.control, hintOf(s.control), s.pointer));
                break;
            case Step::Leave:
                apply(machine_.pointerLeft());
                break;
            case Step::Key:
                apply(machine_.keyOrButton());
                break;
            case Step::Deactivate:
                apply(machine_.deactivated());
                break;
            case Step::Inactive:
                // The machine is not told; it learns this only from the argument of the next
                // timerExpired. Deactivate is the opposite case, a direct notice that leaves this
                // flag alone.
                active_ = false;
                break;
            case Step::Forget:
                apply(machine_.forget(s.control));
                break;
        }
    }
    const std::optional<HintShow>& shown() const { return shown_; }
    HintControl shownFor() const { return machine_.shownFor(); }

private:
    static std::string hintOf(HintControl c) { return c == A ? "a" : c == B ? "b" : ""; }

    // The order matters: stopping before starting lets one set of decisions restart the timer, and
    // hiding before showing lets it replace one hint with another.
    void apply(const HintDecisions& d) {
        if (d.stopTimer) deadline_.reset();
        if (d.hide) shown_.reset();
        if (d.show) shown_ = d.show;
        if (d.startTimer) deadline_ = now_ + *d.startTimer;
    }

    HintMachine machine_;
    int now_ = 0;
    // Holds the single timer as an absolute time; empty means it is not running.
    std::optional<int> deadline_;
    std::optional<HintShow> shown_;
    bool active_ = true;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

const Point p{100, 50}, q{104, 52};

// A step without a last text expects no hint, and the empty braces in Wait steps only fill the
// places before that text. The numbers follow from a rest of 500 ms and a showing time of 2500 ms:
// the second hint, shown at once at 600, is gone at 3100.
const std::vector<Sequence> sequences = {
    {"shown after resting its pause",
     {{0, Step::Move, A, p}, {499, Step::Wait}, {500, Step::Wait, {}, {}, "a"}}},
    {"every move starts the rest again",
     {{0, Step::Move, A, p},
      {400, Step::Move, A, q},
      {899, Step::Wait},
      {900, Step::Wait, {}, {}, "a"}}},
    {"hidden after its time, and not again while resting on",
     {{0, Step::Move, A, p},
      {500, Step::Wait, {}, {}, "a"},
      {2999, Step::Wait, {}, {}, "a"},
      {3000, Step::Wait},
      {3100, Step::Move, A, q},
      {9000, Step::Wait}}},
    {"back after the pointer was elsewhere",
     {{0, Step::Move, A, p},
      {3000, Step::Wait},
      {3100, Step::Move, Box, q},
      {3200, Step::Move, A, p},
      {3700, Step::Wait, {}, {}, "a"}}},
    {"hidden at once on a control without a hint",
     {{0, Step::Move, A, p}, {500, Step::Wait, {}, {}, "a"}, {600, Step::Move, Box, q}}},
    {"hidden at once onto nothing",
     {{0, Step::Move, A, p}, {500, Step::Wait, {}, {}, "a"}, {600, Step::Move, nullptr, q}}},
    {"leaving the windows hides it, and the rest may start again",
     {{0, Step::Move, A, p},
      {500, Step::Wait, {}, {}, "a"},
      {600, Step::Leave},
      {700, Step::Move, A, p},
      {1200, Step::Wait, {}, {}, "a"}}},
    {"a key while it shows hides it for good on that control",
     {{0, Step::Move, A, p},
      {500, Step::Wait, {}, {}, "a"},
      {600, Step::Key},
      {700, Step::Move, A, q},
      {2000, Step::Wait}}},
    {"a key during the rest cancels it",
     {{0, Step::Move, A, p},
      {300, Step::Key},
      {800, Step::Wait},
      {900, Step::Move, A, q},
      {2000, Step::Wait}}},
    {"the next hint at once, with its own time",
     {{0, Step::Move, A, p},
      {500, Step::Wait, {}, {}, "a"},
      {600, Step::Move, B, q, "b"},
      {3099, Step::Wait, {}, {}, "b"},
      {3100, Step::Wait}}},
    {"moving within the shown control keeps it",
     {{0, Step::Move, A, p},
      {500, Step::Wait, {}, {}, "a"},
      {600, Step::Move, A, q, "a"},
      {3000, Step::Wait}}},
    {"only while the program is active",
     {{0, Step::Move, A, p}, {100, Step::Inactive}, {2000, Step::Wait}}},
    {"losing activation hides it",
     {{0, Step::Move, A, p}, {500, Step::Wait, {}, {}, "a"}, {600, Step::Deactivate}}},
    {"a control that is gone hides its hint",
     {{0, Step::Move, A, p}, {500, Step::Wait, {}, {}, "a"}, {600, Step::Forget, A}}},
    {"a control that is gone ends its rest",
     {{0, Step::Move, A, p}, {100, Step::Forget, A}, {2000, Step::Wait}}},
};

class HintSequence : public testing::TestWithParam<Sequence> {};

TEST_P(HintSequence, ShowsWhatTheRulesSay) {
    FakeClockBackend backend;
    for (const Step& s : GetParam().steps) {
        backend.step(s);
        // A hidden hint is read as empty text, which matches the default of `sees`.
        const std::string seen = backend.shown() ? backend.shown()->text : "";
        EXPECT_EQ(seen, s.sees) << "at " << s.at << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HintSequence, testing::ValuesIn(sequences), test::CaseName());

TEST(HintMachine, ShowsAtThePointersLastPlace) {
    FakeClockBackend backend;
    backend.step({0, Step::Move, A, p});
    backend.step({300, Step::Move, A, q});
    // The second move restarted the rest, so the hint is due at 300 + 500 = 800.
    backend.step({800, Step::Wait});
    ASSERT_TRUE(backend.shown());
    EXPECT_EQ(backend.shown()->pointer, q);
    EXPECT_EQ(backend.shownFor(), A);
}

struct Placement {
    const char* name;
    Point pointer;
    Size size;
    Point place;
};

// A screen of 1280 x 1024 whose top-left corner is at 100, 0.
const Rect screen{100, 0, 1280, 1024};

// The screen covers x from 100 to 1380 and y from 0 to 1024. A hint normally goes 20 below the
// pointer, whatever its height. At x 1300 a width of 200 would end at 1500, so it moves left to
// 1380 - 200 = 1180. At y 1010 it would end at 1050, so it goes above, at 1010 - 20 = 990. Where
// the result would lie beyond the left or top edge, that edge is used.
const Placement placements[] = {
    {"just below the pointer's image", {500, 300}, {200, 20}, {500, 320}},
    {"moved left at the right edge", {1300, 300}, {200, 20}, {1180, 320}},
    {"above the pointer at the bottom", {500, 1010}, {200, 20}, {500, 990}},
    {"wider than the screen: at its left edge", {500, 300}, {1400, 40}, {100, 320}},
    {"higher than the room above: at its top", {500, 30}, {200, 1100}, {500, 0}},
};

class HintPlacement : public testing::TestWithParam<Placement> {};

TEST_P(HintPlacement, KeepsTheHintOnTheScreen) {
    const Placement& c = GetParam();
    EXPECT_EQ(placeHint(c.pointer, c.size, screen), c.place);
}

INSTANTIATE_TEST_SUITE_P(Table, HintPlacement, testing::ValuesIn(placements), test::CaseName());

}  // namespace
}  // namespace breakeven
