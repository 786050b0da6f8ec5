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
#include "numtext_samples.h"

namespace {

using numtext_samples::longTexts, numtext_samples::scientificTexts, numtext_samples::subnormalTexts,
    numtext_samples::typedTexts, numtext_samples::values;

// Every outer iteration converts the whole list once, so the reported time per iteration covers a
// class of texts and not a single one.
void ReadReal(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            // Cleared for each text, so no conversion starts with flags left by the one before.
            breakeven::FpFlags flags = 0;
            benchmark::DoNotOptimize(
                breakeven::roundToDouble(breakeven::readReal(text, U'.'), flags));
        }
    }
    // Counts texts, not passes: 1000 iterations over the 8 scientific texts give 8000 items. The
    // items rate therefore stays comparable between lists of different length, such as the 22
    // typed texts.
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
            // from_chars leaves its target untouched when it fails, so the zero keeps the value
            // defined for DoNotOptimize.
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
            // strtod needs the terminator that c_str() guarantees, and it takes the decimal point
            // from the C locale, where from_chars always expects a dot.
            benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts->size()));
}

// Registers one row per class of text for a reader. Only the list's address is captured; the texts
// are read when the row runs. The last line has no semicolon because each use supplies it.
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
            // Fifteen significant digits need at most 22 characters, as in -9.99999999999997e-311,
            // so 32 leave room to spare.
            char text[32];
            // The general format with precision 15 follows the rules of %.15g: 450000 stays as it
            // is, while 1e15 becomes 1e+15 because its exponent reaches the precision.
            const auto result =
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
            // to_chars writes no terminator, so the end pointer sets the length. Building the
            // string counts the cost of an owned result.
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
            // The returned length leaves out the terminator.
            const int length = std::snprintf(text, sizeof text, "%.15g", value);
            benchmark::DoNotOptimize(std::string(text, static_cast<std::size_t>(length)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}
BENCHMARK(Snprintf);

}  // namespace
