// The window's layout as a user sees it on this screen: every label's text, measured in the font
// the label draws it in, ends before the control beside it, and nothing is clipped. CTest runs it
// at 96 and at 144 pixels per inch; a change of density lays the window out anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/windowplan.h"
#include "formfixture.h"
#include "gdifont.h"
#include "ink.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {
namespace {

RECT placeInParent(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

Rect rectOf(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::wstring textOf(HWND window) {
    wchar_t buffer[256] = {};
    GetWindowTextW(window, buffer, 256);
    return buffer;
}

// The size `text` takes in the font `control` draws in.
SIZE extentIn(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return size;
}

BOOL CALLBACK addChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

LOGFONTW fontOf(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

class Win32LayoutTest : public test::FormFixture {
protected:
    std::vector<HWND> controls() const {
        std::vector<HWND> found;
        EnumChildWindows(form_->handle(), addChild, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    std::string nameOf(HWND control) const {
        const TControl* c = form_->controlOf(control);
        return c ? c->name() : "?";
    }

    // Each label's text, a pixel of space after it, touches no other control and stays in the
    // window; the label is as large as its text.
    void expectEveryLabelFits() const {
        RECT client{};
        GetClientRect(form_->handle(), &client);
        int labels = 0;
        for (HWND label : controls()) {
            if (!dynamic_cast<const TLabel*>(form_->controlOf(label))) continue;
            ++labels;
            const RECT box = placeInParent(label);
            const SIZE extent = extentIn(label, textOf(label));
            const RECT text{box.left, box.top, box.left + extent.cx + 1, box.top + extent.cy};
            EXPECT_GE(box.right - box.left, extent.cx) << nameOf(label) << " is clipped";
            EXPECT_GE(box.bottom - box.top, extent.cy) << nameOf(label) << " is clipped";
            EXPECT_TRUE(text.right <= client.right && text.bottom <= client.bottom)
                << nameOf(label) << " leaves the window";
            for (HWND other : controls()) {
                const RECT place = placeInParent(other);
                RECT common{};
                if (other != label && IntersectRect(&common, &text, &place))
                    ADD_FAILURE() << nameOf(label) << " (text " << extent.cx << " px from "
                                  << box.left << ") reaches " << nameOf(other) << " at "
                                  << place.left;
            }
        }
        EXPECT_EQ(labels, 11);
    }

    // The window is what its plan for `density` gives, measured in GDI's fonts: its client
    // area, and each control's place, size and font.
    void expectLaidOutFor(int density) const {
        EXPECT_EQ(form_->density(), density);
        const FormDescription& description = form_->description();
        const WindowPlan plan = planWindow(description, density, GdiTextMetrics());
        RECT client{};
        GetClientRect(form_->handle(), &client);
        EXPECT_EQ(client.right, plan.client.width);
        EXPECT_EQ(client.bottom, plan.client.height);
        int checked = 0;
        for (HWND control : controls()) {
            const std::string name = nameOf(control);
            for (std::size_t i = 0; i < description.controls.size(); ++i) {
                if (description.controls[i].name != name) continue;
                ++checked;
                EXPECT_EQ(rectOf(placeInParent(control)), plan.controls[i].rect) << name;
                const LOGFONTW font = fontOf(control);
                EXPECT_EQ(toUtf8(font.lfFaceName), plan.controls[i].font.family) << name;
                EXPECT_EQ(-font.lfHeight, plan.controls[i].font.pixelHeight) << name;
                EXPECT_EQ(font.lfWeight, plan.controls[i].font.bold ? FW_BOLD : FW_NORMAL) << name;
            }
        }
        EXPECT_EQ(checked, 22);
    }
};

TEST_F(Win32LayoutTest, EveryLabelEndsBeforeTheControlBesideIt) {
    expectLaidOutFor(form_->density());
    expectEveryLabelFits();
}

// On a screen of the design's density the window is as designed, whatever face stands in for
// the one asked: its client area, and every box and the button in its designed place.
TEST_F(Win32LayoutTest, AsDesignedAtTheDesignDensity) {
    if (form_->density() != 96) GTEST_SKIP() << "needs a 96 dpi screen";
    RECT client{};
    GetClientRect(form_->handle(), &client);
    EXPECT_EQ(client.right, 374);
    EXPECT_EQ(client.bottom, 381);
    for (const ControlDescription& c : form_->description().controls) {
        for (HWND control : controls()) {
            if (nameOf(control) != c.name) continue;
            const Rect place = rectOf(placeInParent(control));
            if (c.kind == ControlKind::Label)
                EXPECT_EQ((Point{place.x, place.y}), (Point{c.geometry.x, c.geometry.y})) << c.name;
            else
                EXPECT_EQ(place, c.geometry) << c.name;
        }
    }
}

// Measuring cannot tell where a glyph's ink reaches past its advance: each label, drawn in its
// box, shows as much as its text drawn where nothing bounds it.
TEST_F(Win32LayoutTest, NoLabelsTextIsCutOff) {
    for (HWND label : controls()) {
        if (!dynamic_cast<const TLabel*>(form_->controlOf(label))) continue;
        const int whole =
            test::unboundedInkWidth(textOf(label), SendMessageW(label, WM_GETFONT, 0, 0));
        EXPECT_GT(whole, 0) << nameOf(label);
        EXPECT_EQ(test::inkWidth(label), whole) << nameOf(label);
    }
}

// The heading's own font, whatever face stands in for it, stays bold and larger: drawn, its
// strokes are heavier than the same text's in the same face and height at the normal weight.
TEST_F(Win32LayoutTest, TheHeadingIsDrawnBold) {
    const LOGFONTW window = fontOf(form_->handle());
    const LOGFONTW heading = fontOf(form_->Label1->handle());
    EXPECT_EQ(heading.lfWeight, FW_BOLD);
    EXPECT_EQ(window.lfWeight, FW_NORMAL);
    EXPECT_GT(-heading.lfHeight, -window.lfHeight);

    LOGFONTW regular = heading;
    regular.lfWeight = FW_NORMAL;
    HFONT regularFont = CreateFontIndirectW(&regular);
    const long long normalInk =
        test::unboundedInk(textOf(form_->Label1->handle()), reinterpret_cast<WPARAM>(regularFont))
            .weight;
    DeleteObject(regularFont);
    const long long boldInk = test::inkOf(form_->Label1->handle()).weight;
    EXPECT_GT(boldInk, normalInk * 6 / 5) << "bold " << boldInk << ", normal " << normalInk;
}

TEST_F(Win32LayoutTest, TheFontFollowsTheLabelsThroughADensityChange) {
    const int other = form_->density() == 96 ? 144 : 96;
    RECT suggested{300, 200, 900, 800};
    SendMessageW(form_->handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
    expectLaidOutFor(other);
    expectEveryLabelFits();
    RECT frame{};
    GetWindowRect(form_->handle(), &frame);
    EXPECT_EQ(frame.left, 300);
    EXPECT_EQ(frame.top, 200);
}

}  // namespace
}  // namespace breakeven
