// The window's layout as a user sees it on this screen: every label's text, measured in the font
// the label draws it in, ends before the control beside it, and nothing is clipped. CTest runs it
// at 96 and at 144 pixels per inch; a change of density lays the window out anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/scaling.h"
#include "formfixture.h"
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

// The height of "0" in the window font the description asks for, at the window's density: the
// layout's scale, whatever face draws the texts.
int askedTextHeight(int density) {
    LOGFONTW asked{};
    asked.lfHeight = -scaledFontPixelHeight(11, 8, 96, density);
    asked.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(asked.lfFaceName, L"MS Sans Serif");
    HFONT font = CreateFontIndirectW(&asked);
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE zero{};
    GetTextExtentPoint32W(dc, L"0", 1, &zero);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return zero.cy;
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

    void expectLaidOutFor(int density) const {
        EXPECT_EQ(form_->density(), density);
        const LayoutScale scale{askedTextHeight(density), 13};
        RECT client{};
        GetClientRect(form_->handle(), &client);
        EXPECT_EQ(client.right, scale(374));
        EXPECT_EQ(client.bottom, scale(381));
        const RECT edit = placeInParent(form_->Edit10->handle());
        EXPECT_EQ(edit.left, scale(232));
        EXPECT_EQ(edit.top, scale(344));
        EXPECT_EQ(edit.right - edit.left, scale(121));
        // An edit box's border and margins stay as designed; its text part follows its font.
        const int fontTextHeight = extentIn(form_->Edit10->handle(), L"0").cy;
        EXPECT_EQ(edit.bottom - edit.top, scale.isIdentity() ? 21 : fontTextHeight + 8);
    }
};

TEST_F(Win32LayoutTest, EveryLabelEndsBeforeTheControlBesideIt) {
    expectLaidOutFor(form_->density());
    expectEveryLabelFits();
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

LOGFONTW fontOf(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The heading's own font, of the window font's family as described, takes the same face in its
// place, and stays bold and larger.
TEST_F(Win32LayoutTest, AnOwnFontOfTheSameFamilyTakesTheSameFace) {
    const LOGFONTW window = fontOf(form_->handle());
    const LOGFONTW heading = fontOf(form_->Label1->handle());
    EXPECT_STREQ(heading.lfFaceName, window.lfFaceName);
    EXPECT_EQ(heading.lfWeight, FW_BOLD);
    EXPECT_EQ(window.lfWeight, FW_NORMAL);
    EXPECT_GT(-heading.lfHeight, -window.lfHeight);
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
