// Measures how long Windows programs take from their start to the end of their first painting,
// and their peak working set:
//   startup_probe RUNS PROGRAM...
// Runs each PROGRAM RUNS times, alternating between them so that drift of the machine touches all
// alike, after one discarded warm-up run each, and prints the medians and each program's ratios
// to the first one. The programs come in pairs, a baseline and a program set against it: each
// pair's time is also compared round by round, the program's run against the baseline's of the
// same round, which a machine whose load comes and goes changes far less than it changes the
// medians; the median of these ratios and the quartiles of their spread follow. "Painted" is when
// the program's thread first waits for input (WaitForInputIdle): the system sends WM_PAINT only
// once the queue is otherwise empty, so the window has been painted by then. The peak working set
// is read just before the window is closed with WM_CLOSE; the program must then exit with code 0.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "win32.h"

#include <psapi.h>  // after <windows.h>, which it needs

namespace {

struct Sample {
    double milliseconds;
    double mebibytes;
};

BOOL CALLBACK closeVisible(HWND window, LPARAM) {
    if (IsWindowVisible(window) && GetWindow(window, GW_OWNER))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

bool runOnce(const std::wstring& program, Sample& sample) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        return false;
    WaitForInputIdle(process.hProcess, 30000);
    QueryPerformanceCounter(&end);
    sample.milliseconds = 1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) /
                          static_cast<double>(frequency.QuadPart);
    Sleep(200);  // idle for a moment, as a user would see it
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    sample.mebibytes = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    EnumThreadWindows(process.dwThreadId, closeVisible, 0);
    DWORD exitCode = 1;
    const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process.hProcess, &exitCode) && exitCode == 0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
}

std::wstring fileName(const std::wstring& path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

// The value at `fraction` of the way through the sorted values (0.5: the median).
double quantile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) +
                                           0.5)];
}

double median(std::vector<double> values) {
    return quantile(std::move(values), 0.5);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe RUNS PROGRAM...\n");
        return 2;
    }
    const int runs = std::max(1, _wtoi(argv[1]));
    const std::vector<std::wstring> programs(argv + 2, argv + argc);
    std::vector<std::vector<Sample>> samples(programs.size());
    for (int run = -1; run < runs; ++run) {  // run -1 warms up
        for (std::size_t p = 0; p < programs.size(); ++p) {
            Sample sample{};
            if (!runOnce(programs[p], sample)) {
                std::fprintf(stderr, "startup_probe: program %zu did not run and exit with 0\n", p);
                return 1;
            }
            if (run >= 0) samples[p].push_back(sample);
        }
    }
    std::vector<double> time(programs.size()), memory(programs.size());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> t, m;
        for (const Sample& s : samples[p]) {
            t.push_back(s.milliseconds);
            m.push_back(s.mebibytes);
        }
        time[p] = median(t);
        memory[p] = median(m);
    }
    std::printf("%-24s %12s %14s %10s %10s\n", "program", "painted ms", "peak WS MiB", "time x",
                "memory x");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("%-24ls %12.1f %14.1f %10.2f %10.2f\n", fileName(programs[p]).c_str(), time[p],
                    memory[p], time[p] / time[0], memory[p] / memory[0]);
    }
    std::printf("round by round, each program's time over its baseline's (the one before it):\n");
    for (std::size_t p = 1; p < programs.size(); p += 2) {
        std::vector<double> ratios;
        for (int run = 0; run < runs; ++run)
            ratios.push_back(samples[p][run].milliseconds / samples[p - 1][run].milliseconds);
        std::printf("  %-22ls median %5.3f x, quartiles %5.3f-%5.3f\n",
                    fileName(programs[p]).c_str(), median(ratios), quantile(ratios, 0.25),
                    quantile(ratios, 0.75));
    }
    return 0;
}
