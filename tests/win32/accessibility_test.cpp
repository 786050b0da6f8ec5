// What a screen reader reads of the window: each of the eleven tab stops, reached by Tab, through
// the system's accessibility interface as a reader asks for it (the client object of the focused
// control), with the name of the label on its row, its role and its states.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "accessible.h"
#include "formfixture.h"
#include "win32.h"

#include <oleacc.h>  // after <windows.h>, which it needs

namespace breakeven {
namespace {

// Wine's accessibility layer has no push-button object: it reads a button as a plain client
// area, named by its text all the same.
long pushButtonRole() {
    const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version");
    return wine ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON;
}

class Win32AccessibilityTest : public test::FormFixture {};

TEST_F(Win32AccessibilityTest, EveryTabStopIsNamedByTheLabelOnItsRow) {
    struct Stop {
        TControl* control;
        const char* name;
        long role;
        bool readOnly;
    };
    const std::vector<Stop> stops = {
        {form_->Edit1, "Средняя цена тура", ROLE_SYSTEM_TEXT, false},
        {form_->Edit2, "Количество человек", ROLE_SYSTEM_TEXT, false},
        {form_->Edit3, "Переменные затраты", ROLE_SYSTEM_TEXT, false},
        {form_->Edit4, "Постоянные затраты", ROLE_SYSTEM_TEXT, false},
        {form_->Button1, "Произвести расчет", pushButtonRole(), false},
        {form_->Edit5, "Выручка", ROLE_SYSTEM_TEXT, true},
        {form_->Edit6, "Маржинальный доход", ROLE_SYSTEM_TEXT, true},
        {form_->Edit7, "Прибыль", ROLE_SYSTEM_TEXT, true},
        {form_->Edit8, "Попрог рентабельности", ROLE_SYSTEM_TEXT, true},
        {form_->Edit9, "Запас финансовой прочности", ROLE_SYSTEM_TEXT, true},
        {form_->Edit10, "Критическое количество покупателей", ROLE_SYSTEM_TEXT, true},
    };
    ASSERT_EQ(GetFocus(), form_->Edit1->handle());
    // Eleven Tabs from the first stop, the last one back to it.
    for (std::size_t i = 0; i <= stops.size(); ++i) {
        if (i > 0) SendMessageW(form_->handle(), WM_NEXTDLGCTL, 0, 0);
        const Stop& stop = stops[i % stops.size()];
        ASSERT_EQ(GetFocus(), stop.control->handle()) << "Tab " << i;
        const test::Read read = test::readAccessible(GetFocus());
        std::printf("Tab %2zu, %s: %s\n", i, stop.control->name().c_str(),
                    test::spoken(read).c_str());
        EXPECT_EQ(read.name, stop.name) << stop.control->name();
        EXPECT_EQ(read.role, stop.role) << stop.control->name();
        EXPECT_TRUE(read.state & STATE_SYSTEM_FOCUSED) << stop.control->name();
        EXPECT_EQ((read.state & STATE_SYSTEM_READONLY) != 0, stop.readOnly) << stop.control->name();
    }
}

}  // namespace
}  // namespace breakeven
