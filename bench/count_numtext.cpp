// The number-text conversions of bench_numtext, a fixed number of times, for counting their
// instructions (timings on a shared machine vary; instruction counts do not):
//   valgrind --tool=callgrind count_numtext <class> <conversion> [times]
// with class typed, scientific, long, subnormal or figures and conversion ours, std
// (from_chars, to_chars), c (strtod, snprintf) or none (the loop alone, to subtract). Prints the
// number of conversions made; the count of a run with times 0 is the start-up to subtract.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/extended.h"
#include "core/numtext.h"
#include "numtext_samples.h"

namespace {

enum class Arm { ours, std, c, none };

// The value an arm reads from a text; the loop alone passes on its length, which the compiler
// cannot fold away either.
template <Arm arm>
double read(const std::string& text) {
    double value = 0;
    if constexpr (arm == Arm::ours) {
        breakeven::FpFlags flags = 0;
        value = breakeven::roundToDouble(breakeven::readReal(text, U'.'), flags);
    } else if constexpr (arm == Arm::std) {
        std::from_chars(text.data(), text.data() + text.size(), value);
    } else if constexpr (arm == Arm::c) {
        value = std::strtod(text.c_str(), nullptr);
    } else {
        value = static_cast<double>(text.size());
    }
    return value;
}

// The length of the text an arm writes for a value.
template <Arm arm>
std::size_t write(double value) {
    char text[32];
    if constexpr (arm == Arm::ours) {
        return breakeven::writeReal(value, U'.').size();
    } else if constexpr (arm == Arm::std) {
        const auto end =
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
        return std::string(text, end.ptr).size();
    } else if constexpr (arm == Arm::c) {
        const int length = std::snprintf(text, sizeof text, "%.15g", value);
        return std::string(text, static_cast<std::size_t>(length)).size();
    } else {
        return static_cast<std::size_t>(value != 0);
    }
}

// The conversions of one arm, `times` over; prints how many and what they sum to, so that
// none can be left out.
template <Arm arm>
void run(const std::vector<std::string>* texts, long times) {
    double sum = 0;
    long conversions = 0;
    for (long i = 0; i < times; ++i) {
        if (texts != nullptr) {
            for (const std::string& text : *texts) sum += read<arm>(text);
            conversions += static_cast<long>(texts->size());
        } else {
            for (const double value : numtext_samples::values) {
                sum += static_cast<double>(write<arm>(value));
            }
            conversions += static_cast<long>(numtext_samples::values.size());
        }
    }
    std::printf("%ld %g\n", conversions, sum);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace numtext_samples;
    const std::string_view kind = argc > 1 ? argv[1] : "", arm = argc > 2 ? argv[2] : "";
    const long times = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 100000;
    const std::vector<std::string>* texts = kind == "typed"        ? &typedTexts
                                            : kind == "scientific" ? &scientificTexts
                                            : kind == "long"       ? &longTexts
                                            : kind == "subnormal"  ? &subnormalTexts
                                                                   : nullptr;
    if (texts != nullptr || kind == "figures") {
        if (arm == "ours") return run<Arm::ours>(texts, times), 0;
        if (arm == "std") return run<Arm::std>(texts, times), 0;
        if (arm == "c") return run<Arm::c>(texts, times), 0;
        if (arm == "none") return run<Arm::none>(texts, times), 0;
    }
    std::fputs(
        "usage: count_numtext typed|scientific|long|subnormal|figures ours|std|c|none "
        "[times]\n",
        stderr);
    return 2;
}
