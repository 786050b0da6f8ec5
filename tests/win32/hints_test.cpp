// The system's tool-tip control shows a hint's whole text: the longest hint, drawn in the tip,
// reaches as far as the same text drawn where nothing bounds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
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

// The tip is drawn in the system's colour for tips, whatever the control's own default: the
// colour most of its pixels have is the system's tip background, set here for the test to the
// classic pale yellow (Wine's own light theme has white).
TEST_F(Win32HintTest, TheTipHasTheSystemsTipBackground) {
    const int element = COLOR_INFOBK;
    const COLORREF system = GetSysColor(element);
    const COLORREF paleYellow = RGB(255, 255, 225);
    ASSERT_TRUE(SetSysColors(1, &element, &paleYellow));
    HWND tip = restOn(form_->Label5);
    std::map<COLORREF, int> counts;
    if (tip && IsWindowVisible(tip)) {
        UpdateWindow(tip);
        RECT client{};
        GetClientRect(tip, &client);
        HDC dc = GetDC(tip);
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) ++counts[GetPixel(dc, x, y)];
        }
        ReleaseDC(tip, dc);
    }
    SetSysColors(1, &element, &system);
    ASSERT_FALSE(counts.empty());
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, paleYellow) << std::hex << most->first;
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
