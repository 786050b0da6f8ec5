// Reading and writing number texts against the standard library, on the texts a user types
// and the figures the window shows. Compare the rows of one run:
//   ReadReal vs FromChars and Strtod, WriteReal vs ToChars and Snprintf; ReadRealExtended is
//   ReadReal without its store to double.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/extended.h"
#include "core/numtext.h"

namespace {

// Prices, head counts and costs as typed, and a few longer or scientific ones.
const std::vector<std::string> texts = {"1000",    "20",
                                        "5000",    "3000",
                                        "15000",   "30",
                                        "150000",  "2500.5",
                                        "12",      "7000",
                                        "12000",   "14.5383521",
                                        "99.99",   "0.5",
                                        "1250.75", "-0.75",
                                        "1e-300",  "3.14159265358979",
                                        "45",      "151685.393258427",
                                        "1.5e6",   "0.001"};

// The figures of the calculations above as the window shows them.
const std::vector<double> values = {20000,
                                    15000,
                                    12000,
                                    4000,
                                    8000,
                                    -0.75,
                                    450000,
                                    445000,
                                    295000,
                                    151685.393258427,
                                    155000,
                                    15,
                                    30006,
                                    23006,
                                    11006,
                                    15651.221420499,
                                    19000,
                                    -2.66696299588843,
                                    9.99999999999997e-311,
                                    1.0 / 3,
                                    1e15,
                                    1.5e-7};

void ReadReal(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : texts) {
            breakeven::FpFlags flags = 0;
            benchmark::DoNotOptimize(
                breakeven::roundToDouble(breakeven::readReal(text, U'.'), flags));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(ReadReal);

// The same without the store to double, to tell the reading from the rounding.
void ReadRealExtended(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(breakeven::readReal(text, U'.'));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(ReadRealExtended);

void FromChars(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(FromChars);

void Strtod(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(Strtod);

void WriteReal(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : values) {
            benchmark::DoNotOptimize(breakeven::writeReal(value, U'.'));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(WriteReal);

void ToChars(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : values) {
            char text[32];
            const auto result =
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
            benchmark::DoNotOptimize(std::string(text, result.ptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(ToChars);

void Snprintf(benchmark::State& state) {
    for (auto _ : state) {
        for (const double value : values) {
            char text[32];
            const int length = std::snprintf(text, sizeof text, "%.15g", value);
            benchmark::DoNotOptimize(std::string(text, static_cast<std::size_t>(length)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(Snprintf);

}  // namespace
