#include "startuptrace.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "win32.h"

namespace breakeven {

namespace {

struct Trace {
    double processMade;  // QueryPerformanceCounter's milliseconds at the process's creation
    double frequency;    // counts per millisecond
    std::vector<std::pair<const char*, double>> steps;
    bool marked;  // each step is marked among the calls to Wine's server
};

double nowCounted(const Trace& trace) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / trace.frequency;
}

// The creation time is in system time: the counter's reading for it is taken from the distance
// between the two clocks now.
Trace& trace() {
    static Trace made = [] {
        Trace t{};
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        t.frequency = static_cast<double>(frequency.QuadPart) / 1000.0;
        t.marked = std::getenv("BREAKEVEN_STARTUP_MARKS") != nullptr;
        FILETIME creation, exit, kernel, user, now;
        GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
        GetSystemTimeAsFileTime(&now);
        const auto ticks = [](FILETIME f) {
            return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) |
                                       f.dwLowDateTime);
        };
        t.processMade = nowCounted(t) - (ticks(now) - ticks(creation)) / 10000.0;
        return t;
    }();
    return made;
}

// The first note is taken before main, as the first of the program's static initialisations:
// from there to "main" is the time they take.
struct RunTimeStarted {
    RunTimeStarted() { startupStep("runtime"); }
};
[[maybe_unused]] RunTimeStarted runTimeStarted __attribute__((init_priority(101)));

}  // namespace

void startupStep(const char* name) {
    Trace& t = trace();
    if (t.marked) GlobalFindAtomA(name);
    t.steps.emplace_back(name, nowCounted(t) - t.processMade);
}

void startupIdle() {
    startupStep("idle");
    const char* path = std::getenv("BREAKEVEN_STARTUP_TRACE");
    if (!path) return;
    if (std::FILE* file = std::fopen(path, "a")) {
        wchar_t program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        const wchar_t* name = program;
        for (const wchar_t* c = program; *c; ++c) {
            if (*c == L'\\' || *c == L'/') name = c + 1;
        }
        std::fprintf(file, "%ls ", name);
        for (const auto& [name, milliseconds] : trace().steps)
            std::fprintf(file, "%s=%.2f ", name, milliseconds);
        std::fprintf(file, "\n");
        std::fclose(file);
    }
}

}  // namespace breakeven
