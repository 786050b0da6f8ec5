// One calculation as the window's button makes it: the six figures from the worked example's four
// texts, each written back as text. Timed the same way natively and as WebAssembly under node,
// so the two can be set side by side (bench/web/run.sh).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/breakeven.h"
#include "core/numtext.h"

namespace {

std::size_t calculateOnce() {
    const auto f = breakeven::computeFigures("1000", "20", "5000", "3000", U',');
    std::size_t written = 0;
    for (const double figure : {f.revenue, f.marginalIncome, f.profit, f.breakEvenThreshold,
                                f.safetyMargin, f.criticalBuyers}) {
        written += breakeven::writeReal(figure, U',').size();
    }
    return written;
}

}  // namespace

int main() {
    using clock = std::chrono::steady_clock;
    constexpr int batch = 20000;
    constexpr int batches = 15;
    std::vector<double> nanoseconds;
    std::size_t sink = 0;
    for (int b = 0; b < batches; ++b) {
        const auto start = clock::now();
        for (int i = 0; i < batch; ++i) sink += calculateOnce();
        const std::chrono::duration<double, std::nano> took = clock::now() - start;
        nanoseconds.push_back(took.count() / batch);
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    // The written lengths are printed so that no compiler drops the work.
    std::printf("one calculation: median %.0f ns, spread %.0f-%.0f ns (%d batches of %d; %zu)\n",
                nanoseconds[batches / 2], nanoseconds.front(), nanoseconds.back(), batches, batch,
                sink);
}
