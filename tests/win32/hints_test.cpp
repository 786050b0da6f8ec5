// The system's tool-tip control shows a hint's whole text: the longest hint, drawn in the tip,
// reaches as far as the same text drawn where nothing bounds it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "accessible.h"
#include "formfixture.h"
#include "hints.h"
#include "ink.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {
namespace {

class Win32HintTest : public test::FormFixture {
protected:
    // The pointer comes to rest on the label and the delay passes; the tip that then shows.
    HWND restOn(const TLabel* label) {
        RECT place{};
        GetWindowRect(label->handle(), &place);
        MSG move{};
        move.hwnd = label->handle();
        move.message = WM_MOUSEMOVE;
        move.pt = {place.left + 2, place.top + 2};
        hints_.observe(move, *form_);
        hints_.timerExpired();
        return hints_.tipWindow();
    }

    Hints hints_{application_->handle()};
};

TEST_F(Win32HintTest, TheLongestHintIsDrawnWhole) {
    HWND tip = restOn(form_->Label11);
    ASSERT_TRUE(tip && IsWindowVisible(tip));

    const std::string& hint = form_->hintOf(form_->Label11->handle());
    ASSERT_GT(hint.size(), 250u);  // 165 characters, most of them two bytes long
    const int whole = test::unboundedInkWidth(toWide(hint), SendMessageW(tip, WM_GETFONT, 0, 0));
    EXPECT_GT(whole, 0);
    EXPECT_EQ(test::inkWidth(tip), whole);
}

// A screen reader reads the shown hint from the tool-tip.
TEST_F(Win32HintTest, TheShownHintIsReadByScreenReaders) {
    HWND tip = restOn(form_->Label7);
    ASSERT_TRUE(tip && IsWindowVisible(tip));
    const test::Read read = test::readAccessible(tip);
    std::printf("tip: %s\n", test::spoken(read).c_str());
    EXPECT_EQ(read.name, "Показывает чистую прибыль от продажи тура");
}

// On a monitor of another density the tip's text follows the window's: the status-bar font at
// that density.
TEST_F(Win32HintTest, TheTipsFontFollowsTheWindowsDensity) {
    const int system = form_->density();
    const int other = system == 96 ? 144 : 96;
    RECT suggested{100, 100, 700, 700};
    SendMessageW(form_->handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    HWND tip = restOn(form_->Label5);
    ASSERT_TRUE(tip);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_NEAR(font.lfHeight, MulDiv(metrics.lfStatusFont.lfHeight, other, system), 1);
    EXPECT_STREQ(font.lfFaceName, metrics.lfStatusFont.lfFaceName);
}

}  // namespace
}  // namespace breakeven
