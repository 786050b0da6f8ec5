// The number-text conversions of bench_numtext, a fixed number of times, for counting their
// instructions (timings on a shared machine vary; instruction counts do not):
//   valgrind --tool=callgrind count_numtext <class> <conversion> [times]
// with class typed, scientific, long, subnormal or figures and conversion ours or std. Prints the
// number of conversions made; the count of a run with times 0 is the start-up to subtract.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/extended.h"
#include "core/numtext.h"
#include "numtext_samples.h"

namespace {

int usage() {
    std::fputs("usage: count_numtext typed|scientific|long|subnormal|figures ours|std [times]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace numtext_samples;
    if (argc < 3) return usage();
    const std::string_view kind = argv[1];
    const bool ours = std::string_view(argv[2]) == "ours";
    const long times = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 100000;
    const std::vector<std::string>* texts = kind == "typed"        ? &typedTexts
                                            : kind == "scientific" ? &scientificTexts
                                            : kind == "long"       ? &longTexts
                                            : kind == "subnormal"  ? &subnormalTexts
                                                                   : nullptr;
    if (texts == nullptr && kind != "figures") return usage();
    double sum = 0;  // printed, so that no conversion can be left out
    long conversions = 0;
    for (long i = 0; i < times; ++i) {
        if (texts != nullptr) {
            for (const std::string& text : *texts) {
                double value = 0;
                if (ours) {
                    breakeven::FpFlags flags = 0;
                    value = breakeven::roundToDouble(breakeven::readReal(text, U'.'), flags);
                } else {
                    std::from_chars(text.data(), text.data() + text.size(), value);
                }
                sum += value;
            }
            conversions += static_cast<long>(texts->size());
            continue;
        }
        for (const double value : values) {
            if (ours) {
                sum += static_cast<double>(breakeven::writeReal(value, U'.').size());
            } else {
                char text[32];
                const auto end =
                    std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
                sum += static_cast<double>(std::string(text, end.ptr).size());
            }
        }
        conversions += static_cast<long>(values.size());
    }
    std::printf("%ld %g\n", conversions, sum);
}
