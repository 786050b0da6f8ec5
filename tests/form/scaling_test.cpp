// Keeping a window on the screen: moved only when it would fall off, and then just enough.
#include <gtest/gtest.h>

#include "casename.h"
#include "form/scaling.h"

namespace breakeven {
namespace {

struct Case {
    const char* name;
    Rect frame;
    Point place;
};

// The screen's free area: 1280 x 1000 from 0, 24 (a panel above it).
const Rect screen{0, 24, 1280, 1000};

const Case cases[] = {
    {"fits: where it is", {221, 168, 382, 410}, {221, 168}},
    {"touching the edges: where it is", {898, 614, 382, 410}, {898, 614}},
    {"beyond the right edge: moved left", {1000, 168, 382, 410}, {898, 168}},
    {"beyond the bottom: moved up", {221, 800, 382, 410}, {221, 614}},
    {"above and left of the screen: moved onto it", {-50, 0, 382, 410}, {0, 24}},
    {"larger than the screen: its top-left corner on it", {221, 168, 1400, 1100}, {0, 24}},
};

class KeptOnScreen : public testing::TestWithParam<Case> {};

TEST_P(KeptOnScreen, MovesOnlyWhatFallsOff) {
    EXPECT_EQ(keptOnScreen(GetParam().frame, screen), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Table, KeptOnScreen, testing::ValuesIn(cases), test::CaseName());

}  // namespace
}  // namespace breakeven
