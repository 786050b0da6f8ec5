// Reading and writing number texts against the standard library, on the texts a user types
// and the figures the window shows. Compare the rows of one run:
//   ReadReal vs FromChars and Strtod on each class of text, WriteReal vs ToChars and Snprintf;
//   ReadRealExtended is ReadReal without its store to double.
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
const std::vector<std::string> typedTexts = {"1000",    "20",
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

// Scales beyond the exact powers of ten, both ways.
const std::vector<std::string> scientificTexts = {
    "6.02214076e23", "1.602176634e-19", "9.109e-31", "1.7976931348623157e308",
    "2.5e100",       "4.4e-200",        "7e45",      "1.38e-45"};

// More significant digits than an unsigned 64-bit integer holds.
const std::vector<std::string> longTexts = {
    "3.14159265358979323846264338",  "12345678901234567890123", "0.1000000000000000055511151231",
    "2.718281828459045235360287",    "99999999999999999999.5",  "1.00000000000000000000000001e10",
    "0.000123456789012345678901234", "151685.39325842696629213"};

// Results below the normal double range.
const std::vector<std::string> subnormalTexts = {
    "4.9e-324", "2.2250738585072e-310",  "1e-315", "3.5e-320",
    "1.5e-323", "9.99999999999997e-311", "7e-317", "1.23456789e-312"};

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

void ReadReal(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            breakeven::FpFlags flags = 0;
            benchmark::DoNotOptimize(
                breakeven::roundToDouble(breakeven::readReal(text, U'.'), flags));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts->size()));
}

// The same without the store to double, to tell the reading from the rounding.
void ReadRealExtended(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            benchmark::DoNotOptimize(breakeven::readReal(text, U'.'));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts->size()));
}

void FromChars(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts->size()));
}

void Strtod(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts->size()));
}

#define READ_ROWS(reader)                                    \
    BENCHMARK_CAPTURE(reader, typed, &typedTexts);           \
    BENCHMARK_CAPTURE(reader, scientific, &scientificTexts); \
    BENCHMARK_CAPTURE(reader, moreThan19Digits, &longTexts); \
    BENCHMARK_CAPTURE(reader, subnormal, &subnormalTexts)
READ_ROWS(ReadReal);
READ_ROWS(ReadRealExtended);
READ_ROWS(FromChars);
READ_ROWS(Strtod);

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
