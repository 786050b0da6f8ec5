// readReal and writeReal against a model of the number-text rules written directly in the x87's
// own extended format (long double on x86): the digits multiplied and added by the hardware, the
// power-of-ten tables taken from the C library's correctly rounded strtold, the 18-digit method
// with FRNDINT and a hardware division for the digit too many. Nothing of the core's arithmetic
// is used by the model, so a fault in the integer short cuts shows as a mismatch.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/extended.h"
#include "core/numtext.h"
#include "oracle_agreement.h"
#include "oracle_operands.h"

static_assert(LDBL_MANT_DIG == 64, "the model needs the x87 extended format");

namespace breakeven::oracle {
namespace {

// The three tables of powers of ten, each entry the long double nearest to the exact power.
struct Powers {
    long double small[32], medium[15], large[9];
};

const Powers& powers() {
    static const Powers table = [] {
        Powers p;
        const auto tenTo = [](int n) {
            return std::strtold(("1e" + std::to_string(n)).c_str(), nullptr);
        };
        for (int n = 0; n < 32; ++n) p.small[n] = tenTo(n);
        for (int k = 1; k <= 15; ++k) p.medium[k - 1] = tenTo(32 * k);
        for (int m = 1; m <= 9; ++m) p.large[m - 1] = tenTo(512 * m);
        return p;
    }();
    return table;
}

// value × 10^p in at most three rounded steps: small, medium, large.
long double scaled(long double value, long p) {
    if (p == 0) return value;
    const bool dividing = p < 0;
    const long n = dividing ? -p : p;
    if (n >= 5120) return std::copysign(0.0L, value);  // only ever dividing
    const auto step = [&](long double factor) {
        value = dividing ? value / factor : value * factor;
    };
    step(powers().small[n % 32]);
    if ((n / 32) % 16 != 0) step(powers().medium[(n / 32) % 16 - 1]);
    if (n / 512 != 0) step(powers().large[n / 512 - 1]);
    return value;
}

// The reading rules, or nothing where the text fails.
std::optional<long double> modelRead(const std::string& text, const std::string& separator) {
    const std::size_t size = text.size();
    const auto digitAt = [&](std::size_t i) {
        return i < size && text[i] >= '0' && text[i] <= '9';
    };
    std::size_t i = 0;
    while (i < size && text[i] == ' ') ++i;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long double value = 0;
    bool mantissa = false;
    for (; digitAt(i); ++i, mantissa = true) {
        value = value * 10.0L;
        value = value + static_cast<long double>(text[i] - '0');
    }
    long fractionDigits = 0;
    if (text.compare(i, separator.size(), separator) == 0) {
        mantissa = true;
        for (i += separator.size(); digitAt(i); ++i, ++fractionDigits) {
            value = value * 10.0L;
            value = value + static_cast<long double>(text[i] - '0');
        }
    }
    if (!mantissa) return std::nullopt;
    long exponent = 0;
    if (i < size && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        for (; digitAt(i) && exponent < 500; ++i) exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    while (i < size && text[i] == ' ') ++i;
    if (i != size || std::isinf(value)) return std::nullopt;
    value = scaled(value, exponent - fractionDigits);
    if (std::isinf(value)) return std::nullopt;
    return negative ? -value : value;
}

// The writing rules.
std::string modelWrite(double d, const std::string& separator) {
    if (std::isnan(d)) return "NAN";
    if (d == 0) return "0";
    const std::string sign = std::signbit(d) ? "-" : "";
    if (std::isinf(d)) return sign + "INF";
    const long double magnitude = std::fabs(static_cast<long double>(d));

    const long e = std::ilogb(magnitude);
    const long product = e * 19728;  // floor(e × 19728 / 65536), rounding towards minus infinity
    long E = (product >= 0 ? product / 65536 : -((-product + 65535) / 65536)) + 1;
    const auto digitsAt = [&](long& E) {
        long double integer = std::rint(scaled(magnitude, 18 - E));
        if (integer >= 1e18L) {
            integer = std::rint(integer / 10.0L);
            ++E;
        }
        return static_cast<std::uint64_t>(integer);
    };
    std::uint64_t digits18 = digitsAt(E);
    if (digits18 < 100000000000000000u) {
        --E;
        digits18 = digitsAt(E);
    }
    std::uint64_t digits15 = digits18 / 1000 + ((digits18 / 100) % 10 >= 5 ? 1 : 0);
    if (digits15 == 1000000000000000u) {
        digits15 = 100000000000000u;
        ++E;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%015llu", static_cast<unsigned long long>(digits15));
    std::string digits = buffer;
    while (digits.back() == '0') digits.pop_back();
    const long n = static_cast<long>(digits.size());

    if (E >= -3 && E <= 15) {
        if (E >= 1) {
            if (n <= E) return sign + digits + std::string(static_cast<std::size_t>(E - n), '0');
            return sign + digits.substr(0, static_cast<std::size_t>(E)) + separator +
                   digits.substr(static_cast<std::size_t>(E));
        }
        return sign + "0" + separator + std::string(static_cast<std::size_t>(-E), '0') + digits;
    }
    std::string text = sign + digits.substr(0, 1);
    if (n > 1) text += separator + digits.substr(1);
    return text + "E" + std::to_string(E - 1);
}

Extended bitsOf(long double value) {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + 8, sizeof signExponent);
    return Extended::fromBits(signExponent, significand);
}

struct Separator {
    char32_t codePoint;
    const char* bytes;
};
constexpr Separator separators[] = {{U'.', "."}, {U',', ","}, {U'\u066B', "\xD9\xAB"}};

std::string digits(OperandGenerator& g, std::size_t count, bool nonzeroFirst = false) {
    std::string d;
    for (std::size_t i = 0; i < count; ++i) {
        const char lowest = nonzeroFirst && i == 0 ? '1' : '0';
        d += static_cast<char>(lowest + g.below(static_cast<std::uint64_t>('9' - lowest + 1)));
    }
    return d;
}

std::string exponentPart(OperandGenerator& g, unsigned limit) {
    std::string e = g.below(2) != 0 ? "e" : "E";
    switch (g.below(3)) {
        case 0:
            e += '-';
            break;
        case 1:
            e += '+';
            break;
        default:
            break;
    }
    if (g.below(8) == 0) e.append(g.below(4), '0');  // leading zeros are free
    return e + std::to_string(g.below(limit));
}

// A valid text of one of the shapes people type or that decide rounding; sometimes broken by
// one inserted character, so that both readers must refuse it alike.
std::string randomText(OperandGenerator& g, const std::string& separator) {
    std::string mantissa;
    std::string exponent;
    switch (g.below(5)) {
        case 0: {  // as typed: a price, a head count, a cost
            mantissa = digits(g, 1 + g.below(8));
            if (g.below(2) != 0) mantissa += separator + digits(g, g.below(7));
            break;
        }
        case 1: {  // sixteen significant digits, the 16th a 4 or a 5, and perhaps more
            std::string d =
                digits(g, 15, true) + (g.below(2) != 0 ? "4" : "5") + digits(g, g.below(4));
            const std::size_t point = g.below(d.size() + 1);
            mantissa = d.substr(0, point) + separator + d.substr(point);
            if (g.below(2) != 0) exponent = exponentPart(g, 330);
            break;
        }
        case 2: {  // more digits than 64 bits hold, leading zeros included
            mantissa =
                std::string(g.below(3) == 0 ? g.below(30) : 0, '0') + digits(g, 20 + g.below(40));
            const std::size_t point = g.below(mantissa.size() + 1);
            mantissa.insert(point, separator);
            if (g.below(2) != 0) exponent = exponentPart(g, 400);
            break;
        }
        case 3: {  // the whole exponent range, denormal results and overflow included
            mantissa = digits(g, 1 + g.below(19));
            if (g.below(2) != 0) mantissa.insert(g.below(mantissa.size() + 1), separator);
            exponent = exponentPart(g, 5100);
            break;
        }
        default: {  // the corners of the grammar
            const char* const corners[] = {"", "0", "00", "9"};
            mantissa = std::string(corners[g.below(4)]) + (g.below(2) != 0 ? separator : "") +
                       corners[g.below(4)];
            if (g.below(2) != 0) exponent = exponentPart(g, 20);
            break;
        }
    }
    const char* const signs[] = {"", "", "-", "+"};
    std::string text = std::string(g.below(4) == 0 ? g.below(3) : 0, ' ') + signs[g.below(4)] +
                       mantissa + exponent + std::string(g.below(4) == 0 ? g.below(3) : 0, ' ');
    if (g.below(8) == 0) {
        const char inserted[] = " +-.,eE0x\t";
        text.insert(g.below(text.size() + 1), 1, inserted[g.below(sizeof inserted - 1)]);
    }
    return text;
}

std::string compareRead(const std::string& text, const Separator& separator) {
    const std::optional<long double> model = modelRead(text, separator.bytes);
    std::optional<Extended> read;
    try {
        read = readReal(text, separator.codePoint);
    } catch (const EConvertError&) {
    }
    if (read.has_value() == model.has_value() && (!read || *read == bitsOf(*model))) return {};
    return "\"" + text + "\": readReal " + (read ? describe(*read) : "fails") + ", model " +
           (model ? describe(bitsOf(*model)) : "fails");
}

std::string compareWrite(double value, const Separator& separator) {
    const std::string written = writeReal(value, separator.codePoint);
    const std::string model = modelWrite(value, separator.bytes);
    if (written == model) return {};
    char bits[24];
    std::snprintf(bits, sizeof bits, "%016llX",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return std::string(bits) + ": writeReal \"" + written + "\", model \"" + model + "\"";
}

TEST(NumberTextX87Test, ReadRealMatchesTheModel) {
    expectAgreement(caseCount(), [](OperandGenerator& g) {
        const Separator& separator = separators[g.below(3)];
        return compareRead(randomText(g, separator.bytes), separator);
    });
}

// Mantissas of more than 19 digits that are zeros, or zeros then digits: the long reading starts
// from a zero value (where a shift by 64 was once made).
TEST(NumberTextX87Test, ReadRealMatchesTheModelAfterManyZeros) {
    const std::string zeros(23, '0');
    for (const std::string& text :
         {zeros + ".", "-" + zeros + ".", "." + zeros + "0001", zeros + "." + zeros + "e40",
          zeros + "5" + zeros + "e-30", "-" + zeros + "295147905179352825849."}) {
        EXPECT_EQ(compareRead(text, separators[0]), "");
    }
}

// Doubles whose digits are decided late: near a tie at the 16th digit, from typed texts, and any
// bit pattern (denormals included).
double randomDouble(OperandGenerator& g) {
    switch (g.below(3)) {
        case 0: {
            const std::string text = digits(g, 15, true) + (g.below(2) != 0 ? "5" : "4") +
                                     digits(g, g.below(3)) + "e" +
                                     std::to_string(static_cast<long>(g.below(630)) - 325);
            return std::strtod(text.c_str(), nullptr);
        }
        case 1: {
            const std::optional<long double> typed = modelRead(randomText(g, "."), ".");
            return typed ? static_cast<double>(*typed) : 0.5;
        }
        default: {
            const double any = std::bit_cast<double>(g.next());
            return std::isfinite(any) ? any : 1.0;
        }
    }
}

TEST(NumberTextX87Test, WriteRealMatchesTheModel) {
    expectAgreement(caseCount(), [](OperandGenerator& g) {
        return compareWrite(randomDouble(g), separators[g.below(3)]);
    });
}

// Every double within 40 units in the last place of every power of ten in the double range,
// where the estimate of the exponent and the digit too many are decided.
TEST(NumberTextX87Test, WriteRealNearEveryPowerOfTen) {
    std::uint64_t mismatches = 0;
    for (int k = -323; k <= 308; ++k) {
        const double power = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
        double value = power;
        for (int i = 0; i < 40; ++i) value = std::nextafter(value, 0.0);
        for (int i = 0; i <= 80 && std::isfinite(value); ++i) {
            const std::string difference = compareWrite(value, separators[0]);
            if (!difference.empty() && ++mismatches <= 10) ADD_FAILURE() << difference;
            value = std::nextafter(value, HUGE_VAL);
        }
    }
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace
}  // namespace breakeven::oracle
