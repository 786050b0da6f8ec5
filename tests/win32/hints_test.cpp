// The system's tool-tip control shows a hint's whole text: the longest hint, drawn in the tip,
// reaches as far as the same text drawn where nothing bounds it.
#include <gtest/gtest.h>

#include <string>

#include "Unit1.h"
#include "hints.h"
#include "ink.h"
#include "tapplication.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {
namespace {

TEST(Win32HintTest, TheLongestHintIsDrawnWhole) {
    int argc = 1;
    char name[] = "win32_tests";
    char* argv[] = {name, nullptr};
    TApplication application(argc, argv);
    TForm1 form;
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    SetActiveWindow(form.handle());

    // The pointer comes to rest on Label11 and the delay passes.
    Hints hints(application.handle());
    RECT label{};
    GetWindowRect(form.Label11->handle(), &label);
    MSG move{};
    move.hwnd = form.Label11->handle();
    move.message = WM_MOUSEMOVE;
    move.pt = {label.left + 2, label.top + 2};
    hints.observe(move, form);
    hints.timerExpired();
    HWND tip = hints.tipWindow();
    ASSERT_TRUE(tip && IsWindowVisible(tip));

    const std::string& hint = form.hintOf(form.Label11->handle());
    ASSERT_GT(hint.size(), 250u);  // 165 characters, most of them two bytes long
    const int whole = test::unboundedInkWidth(toWide(hint), SendMessageW(tip, WM_GETFONT, 0, 0));
    EXPECT_GT(whole, 0);
    EXPECT_EQ(test::inkWidth(tip), whole);
}

// On a monitor of another density the tip's text follows the window's: the status-bar font at
// that density.
TEST(Win32HintTest, TheTipsFontFollowsTheWindowsDensity) {
    int argc = 1;
    char name[] = "win32_tests";
    char* argv[] = {name, nullptr};
    TApplication application(argc, argv);
    TForm1 form;
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    SetActiveWindow(form.handle());
    const int system = form.density();
    const int other = system == 96 ? 144 : 96;
    RECT suggested{100, 100, 700, 700};
    SendMessageW(form.handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));

    Hints hints(application.handle());
    RECT label{};
    GetWindowRect(form.Label5->handle(), &label);
    MSG move{};
    move.hwnd = form.Label5->handle();
    move.message = WM_MOUSEMOVE;
    move.pt = {label.left + 2, label.top + 2};
    hints.observe(move, form);
    hints.timerExpired();
    ASSERT_TRUE(hints.tipWindow());

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(hints.tipWindow(), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    EXPECT_NEAR(font.lfHeight, MulDiv(metrics.lfStatusFont.lfHeight, other, system), 1);
    EXPECT_STREQ(font.lfFaceName, metrics.lfStatusFont.lfFaceName);
}

}  // namespace
}  // namespace breakeven
