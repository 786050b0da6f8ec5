// The program's message box, opened in this process and read while it is open: what screen
// readers get of its text, where its lines break; and how its text is drawn (the isolation marks
// unseen, letters the font lacks drawn from another).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "accessible.h"
#include "form/usertext.h"
#include "messagebox.h"
#include "shapedtext.h"
#include "widetext.h"
#include "win32.h"

namespace breakeven {
namespace {

// The check run on the open box's window, then the box closed.
std::function<void(HWND)> whileOpen;

BOOL CALLBACK findBox(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK onTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&box));
    if (!box) return;  // not shown yet
    KillTimer(nullptr, timer);
    whileOpen(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
}

void showAndRead(const BoxMessage& message, std::function<void(HWND)> check) {
    whileOpen = std::move(check);
    SetTimer(nullptr, 0, 10, onTimer);
    showMessageBox(nullptr, nullptr, message);
}

// A conversion error echoing `pasted`, isolated as the program shows it.
BoxMessage errorEchoing(const std::u16string& pasted) {
    const std::u16string text = u"'" + pasted + u"' is not a valid floating point value.";
    const IsolatedText shown = isolateUserText(text, quotedText(text));
    return {L"breakeven", fromUtf16(shown.text), shown.added, BoxIcon::error};
}

HWND textOf(HWND box) {
    return GetDlgItem(box, 0xFFFF);
}

TEST(Win32MessageBoxTest, ScreenReadersGetTheMessageWithoutIsolationMarks) {
    const BoxMessage message = errorEchoing(u"\u202E1000");
    ASSERT_FALSE(message.added.empty());
    const std::string plain = "'\u202E1000' is not a valid floating point value.";
    showAndRead(message, [&](HWND box) {
        wchar_t buffer[256] = {};
        GetWindowTextW(textOf(box), buffer, 256);
        EXPECT_EQ(toUtf8(buffer), plain);
        const test::Read read = test::readAccessible(textOf(box));
        EXPECT_EQ(read.name, plain);
    });
}

// Lines end between characters, never within a surrogate pair, and together they are the text.
TEST(Win32MessageBoxTest, LongWordsBreakBetweenCharacters) {
    std::wstring emoji;
    for (int i = 0; i < 3000; ++i) emoji += L"\U0001F600";
    const std::wstring text = L"'" + emoji + L"x' is not a valid floating point value.";
    showAndRead({L"breakeven", text, {}, BoxIcon::error}, [&](HWND box) {
        const auto lines = SendMessageW(textOf(box), EM_GETLINECOUNT, 0, 0);
        ASSERT_GT(lines, 1);
        std::size_t next = 0;
        for (LRESULT line = 0; line < lines; ++line) {
            const auto start = static_cast<std::size_t>(
                SendMessageW(textOf(box), EM_LINEINDEX, static_cast<WPARAM>(line), 0));
            const auto length = static_cast<std::size_t>(
                SendMessageW(textOf(box), EM_LINELENGTH, static_cast<WPARAM>(line), 0));
            // A space where a line was broken is not part of either line.
            if (start == next + 1 && text[next] == L' ') ++next;
            ASSERT_EQ(start, next) << "line " << line;
            ASSERT_GT(length, 0u) << "line " << line;
            EXPECT_FALSE(IS_LOW_SURROGATE(text[start])) << "line " << line;
            next = start + length;
        }
        EXPECT_EQ(next, text.size());
    });
}

// A device context of a memory bitmap, white, with the system's message font.
class TextCanvas {
public:
    TextCanvas() {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), columns, -rows, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        SelectObject(dc_, bitmap_);
        SelectObject(dc_, font_);
        SetBkMode(dc_, TRANSPARENT);
    }
    ~TextCanvas() {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
        DeleteObject(font_);
    }
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    HDC dc() const { return dc_; }

    // The pixels of `text` drawn alone.
    std::vector<std::uint32_t> drawn(const std::wstring& text) {
        RECT all{0, 0, columns, rows};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        drawText(dc_, 2, 2, text);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits_);
        return {pixels, pixels + columns * rows};
    }

    int width(const std::wstring& text) const {
        const TextExtents extents = measureText(dc_, text);
        return extents.ends.empty() ? 0 : extents.ends.back();
    }

private:
    static constexpr int columns = 120;
    static constexpr int rows = 40;
    HFONT font_ = nullptr;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
};

TEST(Win32ShapedTextTest, IsolationMarksTakeNoRoomAndShowNothing) {
    TextCanvas canvas;
    EXPECT_EQ(canvas.width(L"a\u2068b\u2069c"), canvas.width(L"abc"));
    EXPECT_TRUE(canvas.drawn(L"a\u2068b\u2069c") == canvas.drawn(L"abc"));
}

// Letters the message font lacks are drawn from another font, each its own shape: drawn as the
// font's missing-glyph box, two different letters would look the same.
TEST(Win32ShapedTextTest, LettersTheFontLacksAreDrawnFromAnother) {
    TextCanvas canvas;
    struct Pair {
        const wchar_t* one;
        const wchar_t* other;
    };
    const Pair pairs[] = {
        {L"\u05E9", L"\u05DC"},          // Hebrew shin, lamed
        {L"\U0001F600", L"\U0001F603"},  // two smiling faces, beyond the basic plane
        {L"a \U0001F600", L"a \U0001F603"},
    };
    for (const Pair& pair : pairs) {
        const auto one = canvas.drawn(pair.one);
        // Compared as a whole: the pixels themselves would only fill the failure's message.
        EXPECT_TRUE(one != canvas.drawn(L"")) << toUtf8(pair.one) << " draws nothing";
        EXPECT_TRUE(one != canvas.drawn(pair.other))
            << toUtf8(pair.one) << " and " << toUtf8(pair.other) << " draw alike";
    }
}

// The right-to-left override stays within the isolated user's text: the words after it read
// as written, so the line draws as the same text with the digits reversed and no override.
TEST(Win32ShapedTextTest, AnIsolatedOverrideReversesOnlyTheUsersText) {
    TextCanvas canvas;
    EXPECT_TRUE(canvas.drawn(L"'\u2068\u202E10\u2069' is") == canvas.drawn(L"'01' is"));
}

}  // namespace
}  // namespace breakeven
