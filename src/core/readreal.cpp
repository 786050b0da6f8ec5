// Reading a real number typed by the user. The value is what the x87 computes digit by digit in
// extended precision with every exception masked: each digit multiplies the running value by 10
// and adds itself (two roundings), then one scaling by the power of ten of the exponent minus the
// fraction digits. The only arithmetic failure is a result beyond the extended range; underflow
// gives a denormal or zero. Nothing else of the caller's floating-point state is touched.
//
// The text is scanned once into a decimal record; the value is then made from the record alone.
// The common text (at most 19 digits) is read in registers; a longer mantissa is accumulated out
// of line.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.h"
#include "core/numtext.h"
#include "core/powersoften.h"
#include "core/utf8.h"
#include "core/wideint.h"

namespace breakeven {
namespace {

// Digits are read four at a time from 32-bit words loaded little-endian (the first digit in the
// lowest byte), whose constants all fit the instructions that use them, so that the loop ties up
// no register. A byte below '0' sets its top bit in the difference, one above '9' in the sum (and
// one with its top bit set in one of the two); the values are summed in pairs, then the pairs.
constexpr bool areFourDigits(std::uint32_t bytes) {
    return (((bytes - 0x30303030) | (bytes + 0x46464646)) & 0x80808080) == 0;
}

constexpr std::uint32_t valueOfFourDigits(std::uint32_t bytes) {
    bytes -= 0x30303030;
    bytes = (bytes * 10 + (bytes >> 8)) & 0x00FF00FF;
    return (bytes * 100 + (bytes >> 16)) & 0xFFFF;
}

// Appends the digits from p on to `digits` (value × 10 + digit for each, wrapping modulo 2^64
// past 19 digits) and returns where they end.
[[gnu::always_inline]] inline const char* readDigits(const char* p, const char* const end,
                                                     std::uint64_t& digits) {
    if constexpr (std::endian::native == std::endian::little) {
        for (std::size_t left = static_cast<std::size_t>(end - p); left >= 4; left -= 4, p += 4) {
            std::uint32_t bytes;
            std::memcpy(&bytes, p, 4);
            if (!areFourDigits(bytes)) break;
            digits = digits * 10000 + valueOfFourDigits(bytes);
        }
    }
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) break;
        digits = digits * 10 + digit;
    }
    return p;
}

// The length of the separator if it stands at p (which is before end), else 0.
[[gnu::always_inline]] inline std::size_t separatorAt(const char* p, const char* end,
                                                      char32_t separator) {
    if (separator < 0x80) return *p == static_cast<char>(separator);
    const utf8::Encoded bytes = utf8::encode(separator);
    return bytes.isAt(p, end) ? bytes.size : 0;
}

[[noreturn, gnu::cold, gnu::noinline]] void notAReal(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "'" + std::string here.
    constexpr std::string_view rest = "' is not a valid floating point value";
    std::string message;
    message.reserve(1 + text.size() + rest.size());
    message.append(1, '\'').append(text).append(rest);
    throw EConvertError(std::move(message));
}

// What the grammar found in a valid text.
struct DecimalRecord {
    bool negative;
    // The mantissa's digits, whole part then fraction, leading zeros included; below 10^19,
    // their value is exact as an integer (and meaningless once there are more than 19).
    std::uint64_t leadingDigits;
    std::size_t digitCount;
    const char* digitsBegin;  // the first of them, for mantissas of more than 19
    // The exponent minus the number of fraction digits.
    int scale;
};

// Spaces, a sign, digits with at most one separator (at least one of the two), an optional
// exponent, spaces. Fails the text for anything else.
[[gnu::always_inline]] inline DecimalRecord scan(std::string_view text, char32_t separator) {
    const char* p = text.data();
    const char* const end = p + text.size();

    // Spaces alone, like nothing at all, are no number: past them at least one byte is left.
    if (p == end) notAReal(text);
    while (*p == ' ') {
        if (++p == end) notAReal(text);
    }
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    // Past 19 digits the sum wraps harmlessly: it is not used then.
    std::uint64_t digits = 0;
    const char* const digitsBegin = p;
    p = readDigits(p, end, digits);
    const std::size_t separatorLength = p != end ? separatorAt(p, end, separator) : 0;
    std::size_t fractionDigits = 0;
    if (separatorLength != 0) {
        p += separatorLength;
        const char* const fractionBegin = p;
        p = readDigits(p, end, digits);
        fractionDigits = static_cast<std::size_t>(p - fractionBegin);
    } else if (p == digitsBegin) {
        notAReal(text);
    }
    const char* const digitsEnd = p;
    // The exponent's digits are read while it is below 500, so that a digit left over fails.
    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        const bool negativeExponent = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-')) ++p;
        for (; p != end && exponent < 500; ++p) {
            const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (digit > 9) break;
            exponent = exponent * 10 + static_cast<int>(digit);
        }
        if (negativeExponent) exponent = -exponent;
    }
    while (p != end && *p == ' ') ++p;
    if (p != end) notAReal(text);

    // Past the limit every division gives zero, so fraction digits are counted no further than
    // the exponent (below 5000) can bring back (and an int can hold).
    constexpr std::size_t countedFractionDigits = 2 * powerOfTenLimit;
    const int scale = exponent - static_cast<int>(std::min(fractionDigits, countedFractionDigits));
    return {negative, digits, static_cast<std::size_t>(digitsEnd - digitsBegin) - separatorLength,
            digitsBegin, scale};
}

// significand × 2^shift as an Extended, exact: the integer bit made explicit.
Extended fromInteger(std::uint64_t significand, int shift = 0) {
    if (significand == 0) return Extended();
    const int leadingZeros = std::countl_zero(significand);
    return Extended::fromBits(
        static_cast<std::uint16_t>(Extended::exponentBias + 63 + shift - leadingZeros),
        significand << leadingZeros);
}

// The running value of more than 19 digits, value × 10 + digit with both operations rounded to
// the extended format, in integers: the value is significand × 2^shift. While it stays below
// 2^64 every step is exact and the shift is 0; past that each operation is rounded to 64 bits,
// nearest even, which is what the extended multiply and add give for an integer of at least 2^64.
class DigitAccumulator {
public:
    explicit DigitAccumulator(std::uint64_t exactValue) : significand_(exactValue) {}

    // A tenfold from a shift of 2 or more leaves one of at least 5, where half a unit in the last
    // place is at least 16: a digit then rounds away and cannot change the value, so that only
    // the tenfolds are left.
    bool digitsCount() const { return shift_ < 2; }
    // value × 10 + digit, each rounded.
    void push(unsigned digit) {
        multiplyByTen();
        const std::uint64_t low = (significand_ << shift_) + digit;
        const std::uint64_t high =
            (shift_ == 0 ? 0 : significand_ >> (64 - shift_)) + (low < digit);
        shift_ = 0;
        round(high, low);
    }

    // False once the value has left the extended range: later digits cannot bring it back.
    bool multiplyByTenInRange() {
        multiplyByTen();
        return shift_ <= maxShift;
    }

    Extended value() const { return fromInteger(significand_, shift_); }

private:
    // The value is below 2^(64 + shift), and every extended value below 2^16384 is finite.
    static constexpr int maxShift = Extended::maxExponent - 1 - Extended::exponentBias - 63;

    void multiplyByTen() {
        const wide::UInt128 product = wide::multiply(significand_, 10);
        round(product.hi, product.lo);
    }

    // (high·2^64 + low) × 2^shift, high below 2^5 (a digit meets a shift of at most 4), rounded to
    // 64 significant bits: once it is 2^64 or more the significand is normalised.
    void round(std::uint64_t high, std::uint64_t low) {
        if (high == 0) {
            significand_ = low;
            return;
        }
        const int drop = 64 - std::countl_zero(high);
        const std::uint64_t half = std::uint64_t(1) << 63;
        const std::uint64_t rest = low << (64 - drop);
        std::uint64_t kept = (high << (64 - drop)) | (low >> drop);
        shift_ += drop;
        if ((rest > half || (rest == half && (kept & 1) != 0)) && ++kept == 0) {
            kept = half;  // carried out to 2^64
            ++shift_;
        }
        significand_ = kept;
    }

    std::uint64_t significand_;
    int shift_ = 0;
};

// The mantissa of `count` digits, more than 19, or nothing where it leaves the extended range. The
// digits begin at p, with the separator's bytes, which are no digits, among them.
std::optional<Extended> accumulate(const char* p, std::size_t count) {
    const auto skipSeparator = [](const char* at) {
        while (static_cast<unsigned char>(*at - '0') > 9) ++at;
        return at;
    };
    // The first 19 digits stay below 10^19 < 2^64: exact, nothing to round. Each run of them ends
    // at the separator or at a byte past the 19th digit (at least a digit).
    std::uint64_t leading = 0;
    std::size_t left = count;
    for (;;) {
        const char* const runEnd = readDigits(p, p + (left - (count - 19)), leading);
        left -= static_cast<std::size_t>(runEnd - p);
        p = runEnd;
        if (left == count - 19) break;
        p = skipSeparator(p);
    }
    DigitAccumulator accumulator(leading);
    for (; left != 0 && accumulator.digitsCount(); --left, ++p) {
        p = skipSeparator(p);
        accumulator.push(static_cast<unsigned>(*p - '0'));
    }
    // The digits left can no longer change the value: only their tenfolds are left.
    for (; left != 0; --left) {
        if (!accumulator.multiplyByTenInRange()) return std::nullopt;
    }
    return accumulator.value();
}

// The mantissa scaled by its power of ten, failing the text where that leaves the extended range.
[[gnu::always_inline]] inline Extended scaled(std::string_view text, Extended mantissa, int scale,
                                              bool negative) {
    FpFlags flags = 0;
    const Extended value = scaleByPowerOfTen(mantissa, scale, flags);
    if (flags & fpOverflow) notAReal(text);
    return negative ? negate(value) : value;
}

// A mantissa of more than 19 digits: out of line, so that the common path keeps its record in
// registers.
[[gnu::noinline]] Extended readLongMantissa(std::string_view text, const char* digitsBegin,
                                            std::size_t digitCount, int scale, bool negative) {
    const std::optional<Extended> mantissa = accumulate(digitsBegin, digitCount);
    if (!mantissa) notAReal(text);
    return scaled(text, *mantissa, scale, negative);
}

}  // namespace

Extended readReal(std::string_view text, char32_t decimalSeparator) {
    assert(isValidDecimalSeparator(decimalSeparator));
    const DecimalRecord record = scan(text, decimalSeparator);
    if (record.digitCount > 19) {
        return readLongMantissa(text, record.digitsBegin, record.digitCount, record.scale,
                                record.negative);
    }
    return scaled(text, fromInteger(record.leadingDigits), record.scale, record.negative);
}

}  // namespace breakeven
