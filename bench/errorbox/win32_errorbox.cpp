// The Win32 error box for a conversion error that echoes a pasted price of zeros and an x, for
// messages of a few characters up to 120,000: how long from showError() to the box drawn (the
// first time its modal loop waits for input, which it does only once every paint is done), and
// twenty pages of scrolling in it. Beside it, what a user meets: the same price put into the
// window's Edit1 and drawn there, then the box shown over the window with the focus on Button1,
// as after a click. Run by run.sh under Wine:
//   win32_errorbox RUNS
// Prints the medians in milliseconds and each size's ratio to the shortest message, which is the
// baseline of the same run.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Unit1.h"
#include "tapplication.h"
#include "widetext.h"
#include "win32.h"

namespace {

double now() {
    static const double perMillisecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / perMillisecond;
}

struct Timing {
    double shown = 0;     // showError() to the box drawn and idle
    double scrolled = 0;  // twenty pages down, each drawn
    double typed = 0;     // the price put into Edit1 and drawn there
    double over = 0;      // then showError() to the box drawn and idle
};

// What the box's owner hears while the box is open: the modal loop's idle notice.
Timing* measuring = nullptr;
double started = 0;
WNDPROC ownerProcedure = nullptr;

HWND textOf(HWND box) {
    return GetDlgItem(box, 0xFFFF);
}

LRESULT CALLBACK watchOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && measuring) {
        auto box = reinterpret_cast<HWND>(lParam);
        measuring->shown = now() - started;
        const double scrollStart = now();
        for (int page = 0; page < 20; ++page) {
            SendMessageW(textOf(box), WM_VSCROLL, SB_PAGEDOWN, 0);
            UpdateWindow(textOf(box));
        }
        measuring->scrolled = now() - scrollStart;
        measuring = nullptr;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    return CallWindowProcW(ownerProcedure, window, message, wParam, lParam);
}

// A price of zeros with an x at the end, as typed: the conversion's own message.
std::string messageFor(std::size_t zeros) {
    return "'" + std::string(zeros, '0') + "x' is not a valid floating point value";
}

Timing showOnce(std::size_t zeros) {
    const std::string message = messageFor(zeros);
    Timing timing;
    measuring = &timing;
    started = now();
    breakeven::Application->showError(message);
    return timing;
}

// The price typed into the window's Edit1 and drawn there, the focus moved on to Button1 and the
// box shown; Edit1 is emptied again afterwards.
Timing typeOnce(breakeven::TForm1& form, std::size_t zeros) {
    const std::wstring price = std::wstring(zeros, L'0') + L"x";
    HWND edit = form.Edit1->handle();
    SetFocus(edit);
    double start = now();
    SetWindowTextW(edit, price.c_str());
    UpdateWindow(edit);
    const double typed = now() - start;
    SetFocus(form.Button1->handle());
    UpdateWindow(form.handle());
    Timing timing = showOnce(zeros);
    timing.typed = typed;
    timing.over = timing.shown;
    SetWindowTextW(edit, L"");
    UpdateWindow(form.handle());
    return timing;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 5;
    int count = 1;
    char name[] = "win32_errorbox";
    char* arguments[] = {name, nullptr};
    breakeven::TApplication application(count, arguments);
    ownerProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        application.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchOwner)));

    breakeven::TForm1 form;
    ShowWindow(form.handle(), SW_SHOWNORMAL);
    UpdateWindow(form.handle());

    const std::vector<std::size_t> sizes = {3, 1000, 29990, 119958};
    std::vector<std::vector<Timing>> boxes(sizes.size()), typed(sizes.size());
    showOnce(sizes.front());  // warm-up: fonts and classes made once
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            boxes[i].push_back(showOnce(sizes[i]));
            typed[i].push_back(typeOnce(form, sizes[i]));
        }
    }
    std::printf("medians of %d runs in ms; ratios to the shortest message's\n", runs);
    std::printf("%10s | %10s %6s %10s | %11s %8s %12s %8s\n", "characters", "box shown", "ratio",
                "20 pages", "Edit1 drawn", "ratio", "box over it", "ratio");
    const auto medianOf = [](const std::vector<Timing>& samples, double Timing::*field) {
        std::vector<double> values;
        for (const Timing& t : samples) values.push_back(t.*field);
        return median(values);
    };
    const double box0 = medianOf(boxes[0], &Timing::shown);
    const double typed0 = medianOf(typed[0], &Timing::typed);
    const double over0 = medianOf(typed[0], &Timing::over);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const double box = medianOf(boxes[i], &Timing::shown);
        const double edit = medianOf(typed[i], &Timing::typed);
        const double over = medianOf(typed[i], &Timing::over);
        // The box adds the closing period.
        std::printf("%10zu | %10.1f %6.2f %10.1f | %11.1f %8.1f %12.1f %8.1f\n",
                    messageFor(sizes[i]).size() + 1, box, box / box0,
                    medianOf(boxes[i], &Timing::scrolled), edit, edit / typed0, over, over / over0);
    }
    return 0;
}
