// The window built from the program's own form description, driven by the messages the system
// and the message loop's dialog keys send it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../form/pastecases.h"
#include "formfixture.h"
#include "widetext.h"
#include "win32.h"

#include <uxtheme.h>  // after <windows.h>, which it needs

namespace breakeven {
namespace {

class Win32FormTest : public test::FormFixture {
protected:
    HWND window() const { return form_->handle(); }
    static LONG_PTR style(HWND w) { return GetWindowLongPtrW(w, GWL_STYLE); }
    static LONG_PTR exStyle(HWND w) { return GetWindowLongPtrW(w, GWL_EXSTYLE); }
    static std::string textOf(HWND w) {
        wchar_t buffer[256] = {};
        GetWindowTextW(w, buffer, 256);
        return toUtf8(buffer);
    }
    void click() {
        SendMessageW(window(), WM_COMMAND,
                     MAKEWPARAM(GetDlgCtrlID(form_->Button1->handle()), BN_CLICKED),
                     reinterpret_cast<LPARAM>(form_->Button1->handle()));
    }
    void typeInputs(const char* price, const char* people, const char* variable,
                    const char* fixed) {
        form_->Edit1->setUtf8Text(price);
        form_->Edit2->setUtf8Text(people);
        form_->Edit3->setUtf8Text(variable);
        form_->Edit4->setUtf8Text(fixed);
    }
    std::string outputs() const {
        std::string all;
        for (TEdit* e :
             {form_->Edit5, form_->Edit6, form_->Edit7, form_->Edit8, form_->Edit9, form_->Edit10})
            all += e->utf8Text() + " ";
        return all;
    }
};

TEST_F(Win32FormTest, WindowAndControlsAsDescribed) {
    EXPECT_EQ(textOf(window()), "Расчет");
    EXPECT_EQ(GetWindow(window(), GW_OWNER), application_->handle());
    EXPECT_EQ(textOf(application_->handle()), "win32_tests");
    EXPECT_TRUE(style(window()) & WS_MINIMIZEBOX);
    EXPECT_FALSE(style(window()) & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style(window()) & WS_THICKFRAME);

    for (TEdit* e : {form_->Edit1, form_->Edit4, form_->Edit5, form_->Edit10}) {
        EXPECT_TRUE(exStyle(e->handle()) & WS_EX_CLIENTEDGE) << e->name();
        EXPECT_EQ((style(e->handle()) & ES_READONLY) != 0, e == form_->Edit5 || e == form_->Edit10)
            << e->name();
    }
    EXPECT_EQ(style(form_->Label5->handle()) & (SS_NOTIFY | SS_NOPREFIX), SS_NOTIFY | SS_NOPREFIX);
    EXPECT_EQ(form_->hintOf(form_->Label5->handle()), "Не зависят от объема продаж продукта");
    EXPECT_EQ(form_->hintOf(form_->Label6->handle()), "");
    EXPECT_EQ(textOf(form_->Button1->handle()), "Произвести расчет");
}

// Without the theme that common controls 6 would give them: the button raised and the edit
// boxes sunken in the system's classic colours, shadow above and left, highlight below and right.
TEST_F(Win32FormTest, ControlsAreDrawnInTheClassicStyle) {
    for (TControl* c : {static_cast<TControl*>(form_->Edit1), static_cast<TControl*>(form_->Edit5),
                        static_cast<TControl*>(form_->Button1)})
        EXPECT_EQ(GetWindowTheme(c->handle()), nullptr) << c->name();
    for (TEdit* e : {form_->Edit1, form_->Edit5}) {
        HWND box = e->handle();
        RedrawWindow(box, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        RECT r{};
        GetWindowRect(box, &r);
        HDC dc = GetWindowDC(box);
        EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNSHADOW)) << e->name();
        EXPECT_EQ(GetPixel(dc, r.right - r.left - 1, r.bottom - r.top - 1),
                  GetSysColor(COLOR_BTNHIGHLIGHT))
            << e->name();
        ReleaseDC(box, dc);
    }
}

TEST_F(Win32FormTest, TabStopsInOrderWrappingBothWays) {
    const std::vector<TControl*> order = {form_->Edit1,   form_->Edit2, form_->Edit3, form_->Edit4,
                                          form_->Button1, form_->Edit5, form_->Edit6, form_->Edit7,
                                          form_->Edit8,   form_->Edit9, form_->Edit10};
    ASSERT_EQ(GetFocus(), form_->Edit1->handle());
    for (std::size_t i = 1; i <= order.size(); ++i) {
        SendMessageW(window(), WM_NEXTDLGCTL, 0, 0);
        EXPECT_EQ(GetFocus(), order[i % order.size()]->handle()) << "Tab " << i;
    }
    SendMessageW(window(), WM_NEXTDLGCTL, 1, 0);  // Shift+Tab from Edit1
    EXPECT_EQ(GetFocus(), form_->Edit10->handle());
}

// The dialog keys move the focus from a control that takes no arrows (the button) to its
// neighbour in the z-order, where each label stands before its box: never onto a label.
TEST_F(Win32FormTest, ArrowsOnTheButtonGoToTheNeighbouringStops) {
    const struct {
        WPARAM key;
        TControl* expected;
    } cases[] = {{VK_DOWN, form_->Edit5},
                 {VK_RIGHT, form_->Edit5},
                 {VK_UP, form_->Edit4},
                 {VK_LEFT, form_->Edit4}};
    for (const auto& c : cases) {
        SetFocus(form_->Button1->handle());
        MSG key{form_->Button1->handle(), WM_KEYDOWN, c.key, 0, 0, {}};
        IsDialogMessageW(window(), &key);
        EXPECT_EQ(GetFocus(), c.expected->handle()) << "key " << c.key;
    }
}

TEST_F(Win32FormTest, KeyboardEntrySelectsTheWholeText) {
    form_->Edit2->setUtf8Text("12345");
    SendMessageW(window(), WM_NEXTDLGCTL, 0, 0);
    DWORD start = 1, end = 0;
    SendMessageW(form_->Edit2->handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
}

// Ctrl+A, the character it types, in an input and in a read-only box.
TEST_F(Win32FormTest, CtrlASelectsTheWholeText) {
    form_->Edit1->setUtf8Text("1000");
    form_->Edit5->setUtf8Text("20000");
    for (const auto* box : {form_->Edit1, form_->Edit5}) {
        SendMessageW(box->handle(), EM_SETSEL, 1, 1);
        SendMessageW(box->handle(), WM_CHAR, 0x01, 0);
        DWORD start = 1, end = 0;
        SendMessageW(box->handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u) << box->name();
        EXPECT_EQ(end, box->utf8Text().size()) << box->name();
    }
    EXPECT_EQ(form_->Edit1->utf8Text(), "1000");
}

TEST_F(Win32FormTest, ButtonComputesTheSixFigures) {
    const std::string sep = application_->decimalSeparator() == U',' ? "," : ".";
    typeInputs("1000", "20", "5000", "3000");
    click();
    EXPECT_EQ(outputs(), "20000 15000 12000 4000 8000 -0" + sep + "75 ");
}

TEST_F(Win32FormTest, EnterClicksOnlyAFocusedButton) {
    typeInputs("1000", "20", "5000", "3000");
    SetFocus(form_->Edit4->handle());
    SendMessageW(window(), WM_COMMAND, IDOK, 0);  // what the dialog keys send for Enter
    EXPECT_EQ(form_->Edit5->utf8Text(), "");
    SetFocus(form_->Button1->handle());
    SendMessageW(window(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(form_->Edit5->utf8Text(), "20000");
}

TEST_F(Win32FormTest, AnErrorInTheHandlerIsKeptForTheLoopAndChangesNothing) {
    typeInputs("1000", "20", "5000", "3000");
    click();
    const std::string before = outputs();
    typeInputs("abc", "20", "5000", "3000");
    click();  // returns: the error does not unwind through the system's code
    EXPECT_EQ(outputs(), before);
    const std::exception_ptr error = application_->takePendingError();
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "'abc' is not a valid floating point value");
    }
}

TEST_F(Win32FormTest, ReadOnlyBoxesHaveTheColoursOfTheInputs) {
    HDC dc = GetDC(window());
    const auto brush = SendMessageW(window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                    reinterpret_cast<LPARAM>(form_->Edit5->handle()));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(COLOR_WINDOW));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
    ReleaseDC(window(), dc);
}

// Either notice the system sends on a change of its settings: one to every top-level window, and
// the re-created taskbar's (Explorer restarted), which the taskbar button's window receives.
TEST_F(Win32FormTest, SeparatorReadAgainWhenTheSettingsChange) {
    const struct {
        const char* notice;
        HWND receiver;
        UINT message;
    } notices[] = {
        {"WM_SETTINGCHANGE", window(), WM_SETTINGCHANGE},
        {"TaskbarCreated", application_->handle(), RegisterWindowMessageW(L"TaskbarCreated")},
    };
    wchar_t saved[16] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, 16);
    for (const auto& n : notices) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L";"));
        SendMessageW(n.receiver, n.message, 0, reinterpret_cast<LPARAM>(L"intl"));
        const char32_t changed = application_->decimalSeparator();
        typeInputs("1000", "20", "5000", "3000");
        click();
        const std::string critical = form_->Edit10->utf8Text();

        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
        SendMessageW(n.receiver, n.message, 0, reinterpret_cast<LPARAM>(L"intl"));
        EXPECT_EQ(changed, U';') << n.notice;
        EXPECT_EQ(critical, "-0;75") << n.notice;
        EXPECT_NE(application_->decimalSeparator(), U';') << n.notice;
    }
}

// Esc does nothing: neither the dialog keys' cancel command nor the key in a box closes the
// window, changes a text or moves the focus.
TEST_F(Win32FormTest, EscDoesNothing) {
    typeInputs("1000", "20", "5000", "3000");
    HWND box = form_->Edit2->handle();
    SetFocus(box);
    for (const UINT message : {UINT(WM_KEYDOWN), UINT(WM_CHAR), UINT(WM_KEYUP)}) {
        MSG key{box, message, VK_ESCAPE, 1, 0, {}};
        // As the message loop takes a key: the dialog keys first, then the box itself.
        if (!IsDialogMessageW(window(), &key)) {
            TranslateMessage(&key);
            DispatchMessageW(&key);
        }
    }
    SendMessageW(window(), WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(IsWindow(window()));
    EXPECT_TRUE(IsWindowVisible(window()));
    EXPECT_EQ(GetFocus(), box);
    EXPECT_EQ(form_->Edit2->utf8Text(), "20");
    MSG quit{};
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_FALSE(application_->takePendingError());
}

// The table every backend's boxes are tested with, pasted by the message the paste keys and the
// menu's Paste send, and by the character Ctrl+V types.
TEST_F(Win32FormTest, PasteTakesWhatThePasteRuleTakes) {
    const auto setClipboard = [this](const std::u16string& text) {
        ASSERT_TRUE(OpenClipboard(window()));
        EmptyClipboard();
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        auto* units = static_cast<wchar_t*>(GlobalLock(data));
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = L'\0';
        GlobalUnlock(data);
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
    };
    HWND box = form_->Edit1->handle();
    for (const test::PasteCase& c : test::pasteCases()) {
        setClipboard(c.clipboard);
        for (const UINT message : {UINT(WM_PASTE), UINT(WM_CHAR)}) {
            SetWindowTextW(box, fromUtf16(c.before).c_str());
            SetFocus(box);
            const LPARAM caret = c.before.empty() ? 0 : 1;
            SendMessageW(box, EM_SETSEL, caret, caret);
            SendMessageW(box, message, message == WM_CHAR ? 0x16 : 0, 0);  // 0x16: Ctrl+V
            EXPECT_TRUE(toUtf16(toWide(form_->Edit1->utf8Text())) == c.after)
                << c.name << (message == WM_CHAR ? " by Ctrl+V" : "");
        }
    }
    // A read-only box refuses.
    setClipboard(u"5");
    SendMessageW(form_->Edit5->handle(), WM_PASTE, 0, 0);
    EXPECT_EQ(form_->Edit5->utf8Text(), "");
}

// The boxes share the system's procedure; a box that came to the program already subclassed keeps
// its own procedure behind the program's, to the end.
WNDPROC boxOwnProcedure = nullptr;
int boxOwnMessages = 0;
bool boxOwnDestroyed = false;

LRESULT CALLBACK countingProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    ++boxOwnMessages;
    if (message == WM_NCDESTROY) boxOwnDestroyed = true;
    return CallWindowProcW(boxOwnProcedure, box, message, wParam, lParam);
}

TEST_F(Win32FormTest, ABoxWithAProcedureOfItsOwnKeepsIt) {
    HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0,
                               100, 21, window(), nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(box);
    boxOwnProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(countingProcedure)));
    boxOwnDestroyed = false;
    {
        TEdit edit(box, "Extra");
        boxOwnMessages = 0;
        edit.setUtf8Text("1234");
        SendMessageW(box, WM_CHAR, 0x01, 0);  // Ctrl+A: the program's, then nothing further
        DWORD start = 0, end = 0;
        SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(edit.utf8Text(), "1234");
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 4u);
        EXPECT_GT(boxOwnMessages, 0);
    }
    // The form's own boxes go on to the system's procedure as before.
    form_->Edit1->setUtf8Text("56");
    SendMessageW(form_->Edit1->handle(), WM_CHAR, 0x01, 0);
    EXPECT_EQ(form_->Edit1->utf8Text(), "56");
    DestroyWindow(box);
    EXPECT_TRUE(boxOwnDestroyed);
}

// The first form created is the main window; a later one is an ordinary window: it replaces
// nothing, and closing it ends nothing. The program ends with the main window.
class Win32ApplicationFormsTest : public test::FormFixture {};

TEST_F(Win32ApplicationFormsTest, TheFirstFormIsTheMainWindow) {
    TForm1* first = nullptr;
    TForm1* second = nullptr;
    application_->createForm(first);
    ASSERT_TRUE(first);
    HWND firstWindow = first->handle();
    application_->createForm(second);
    ASSERT_TRUE(second);
    EXPECT_EQ(application_->mainForm(), first);
    EXPECT_TRUE(IsWindow(firstWindow));
    EXPECT_EQ(GetWindow(second->handle(), GW_OWNER), application_->handle());

    MSG quit{};
    SendMessageW(second->handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_TRUE(IsWindow(firstWindow));
    SendMessageW(firstWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

class DamagedForm : public TForm {
public:
    DamagedForm() { loadForm("<ui version=\"4.0\"><class>TForm1</class>"); }
};

TEST(Win32FormErrorTest, ADamagedDescriptionIsAFormError) {
    EXPECT_THROW(DamagedForm(), EFormError);
}

}  // namespace
}  // namespace breakeven
