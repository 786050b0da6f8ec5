// Reading a real number typed by the user. The value is what the x87 computes digit by digit in
// extended precision with every exception masked: each digit multiplies the running value by 10
// and adds itself (two roundings), then one scaling by the power of ten of the exponent minus the
// fraction digits. The only arithmetic failure is a result beyond the extended range; underflow
// gives a denormal or zero. Nothing else of the caller's floating-point state is touched.
//
// The text is scanned once into a decimal record; the value is then made from the record alone.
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

// What the grammar found in a valid text.
struct DecimalRecord {
    bool negative = false;
    // The mantissa's digits, whole part then fraction, leading zeros included; below 10^19,
    // their value is exact as an integer (and meaningless once there are more than 19).
    std::uint64_t leadingDigits = 0;
    std::size_t digitCount = 0;
    std::string_view whole, fraction;  // where the digits are, for mantissas of more than 19
    std::int64_t scale = 0;            // the exponent minus the number of fraction digits
};

// Whether all eight bytes of a word are ASCII digits: a byte below '0' sets its top bit in the
// difference, a byte above '9' in the sum (and a byte with its top bit set in one of the two).
constexpr bool areEightDigits(std::uint64_t bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    return (((bytes - '0' * ones) | (bytes + (0x7F - '9') * ones)) & (0x80 * ones)) == 0;
}

// The value of eight ASCII digits loaded little-endian (the first digit in the lowest byte): pairs
// of digits, then of pairs, then of quadruples, each step's sums fitting their lanes.
constexpr std::uint32_t valueOfEightDigits(std::uint64_t bytes) {
    bytes -= 0x3030303030303030;
    bytes = (bytes * 10 + (bytes >> 8)) & 0x00FF00FF00FF00FF;
    bytes = (bytes * 100 + (bytes >> 16)) & 0x0000FFFF0000FFFF;
    return static_cast<std::uint32_t>(bytes * 10000 + (bytes >> 32));
}

// Appends the digits from p on to `digits` (value × 10 + digit for each, wrapping modulo 2^64
// past 19 digits) and returns where they end: eight at a time while eight bytes are left.
[[gnu::always_inline]] inline const char* readDigits(const char* p, const char* const end,
                                                     std::uint64_t& digits) {
    if constexpr (std::endian::native == std::endian::little) {
        for (std::uint64_t bytes; end - p >= 8; p += 8) {
            std::memcpy(&bytes, p, 8);
            if (!areEightDigits(bytes)) break;
            digits = digits * 100000000 + valueOfEightDigits(bytes);
        }
    }
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) break;
        digits = digits * 10 + digit;
    }
    return p;
}

// The length of the separator if it stands at p, else 0.
std::size_t separatorAt(const char* p, const char* end, char32_t separator) {
    if (separator < 0x80) return p != end && *p == static_cast<char>(separator);
    const utf8::Encoded bytes = utf8::encode(separator);
    return bytes.isAt(p, end) ? bytes.size : 0;
}

// Spaces, a sign, digits with at most one separator (at least one of the two), an optional
// exponent whose digits are read while it is below 500, spaces. Nothing for anything else.
std::optional<DecimalRecord> scan(std::string_view text, char32_t separator) {
    DecimalRecord record;
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') ++p;
    if (p != end && (*p == '+' || *p == '-')) record.negative = *p++ == '-';

    // Past 19 digits the sum wraps harmlessly: it is not used then.
    std::uint64_t digits = 0;
    const char* const wholeBegin = p;
    p = readDigits(p, end, digits);
    record.whole = std::string_view(wholeBegin, static_cast<std::size_t>(p - wholeBegin));

    if (const std::size_t separatorLength = separatorAt(p, end, separator)) {
        p += separatorLength;
        const char* const fractionBegin = p;
        p = readDigits(p, end, digits);
        record.fraction =
            std::string_view(fractionBegin, static_cast<std::size_t>(p - fractionBegin));
    } else if (record.whole.empty()) {
        return std::nullopt;
    }
    record.leadingDigits = digits;
    record.digitCount = record.whole.size() + record.fraction.size();

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        // A digit left over once the exponent has reached 500 fails the text below.
        for (; p != end && exponent < 500; ++p) {
            const int digit = static_cast<unsigned char>(*p) - '0';
            if (digit < 0 || digit > 9) break;
            exponent = exponent * 10 + digit;
        }
        if (negativeExponent) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    record.scale = exponent - static_cast<std::int64_t>(record.fraction.size());
    if (p != end) return std::nullopt;
    return record;
}

// A nonzero unsigned 64-bit integer as an Extended: exact, the integer bit made explicit.
Extended fromUnsigned(std::uint64_t value) {
    const int leadingZeros = std::countl_zero(value);
    return Extended::fromBits(
        static_cast<std::uint16_t>(Extended::exponentBias + 63 - leadingZeros),
        value << leadingZeros);
}

// The running value of more than 19 digits, value × 10 + digit with both operations rounded to
// the extended format, in integers: the value is significand × 2^shift. While it stays below
// 2^64 every step is exact and the shift is 0; past that the significand is normalised and each
// operation is rounded to 64 bits, nearest even, which is what the extended multiply and add give
// for a value that is an integer of at least 2^64.
class DigitAccumulator {
public:
    explicit DigitAccumulator(std::uint64_t exactValue) : significand_(exactValue) {}

    // False once the value has left the extended range; later digits cannot bring it back.
    bool push(unsigned digit) {
        constexpr std::uint64_t limit = 1844674407370955161;  // 2^64 = 10 × limit + 6
        if (shift_ == 0 && (significand_ < limit || (significand_ == limit && digit <= 5))) {
            significand_ = significand_ * 10 + digit;
            return true;
        }
        const wide::UInt128 product = wide::multiply(significand_, 10);
        roundTo64Bits(product.hi, product.lo);
        // From a shift of 5 on, half a unit in the last place is at least 16: a digit then
        // rounds away and cannot change the value.
        if (shift_ < 5) {
            const std::uint64_t low = (significand_ << shift_) + digit;
            const std::uint64_t high =
                (shift_ == 0 ? 0 : significand_ >> (64 - shift_)) + (low < digit);
            shift_ = 0;
            roundTo64Bits(high, low);
        }
        return shift_ <= maxShift;
    }

    Extended value() const {
        if (significand_ == 0) return Extended();
        if (shift_ == 0) return fromUnsigned(significand_);
        return Extended::fromBits(static_cast<std::uint16_t>(Extended::exponentBias + 63 + shift_),
                                  significand_);
    }

private:
    // The value is below 2^(64 + shift), and every extended value below 2^16384 is finite.
    static constexpr int maxShift = Extended::maxExponent - 1 - Extended::exponentBias - 63;

    // significand × 2^shift becomes (high·2^64 + low) × 2^shift, high < 2^5, rounded to 64
    // significant bits.
    void roundTo64Bits(std::uint64_t high, std::uint64_t low) {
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

// The mantissa of more than 19 digits, or nothing where it leaves the extended range. Out of line,
// so that the registers and the stack frame it needs do not burden the common short mantissa.
[[gnu::noinline]] std::optional<Extended> accumulate(std::string_view whole,
                                                     std::string_view fraction) {
    // The first 19 digits stay below 10^19 < 2^64: exact, nothing to round.
    std::string_view parts[] = {whole, fraction};
    std::uint64_t leading = 0;
    std::size_t exactLeft = 19;
    for (std::string_view& digits : parts) {
        const std::size_t exact = std::min(exactLeft, digits.size());
        readDigits(digits.data(), digits.data() + exact, leading);
        digits.remove_prefix(exact);
        exactLeft -= exact;
    }
    DigitAccumulator accumulator(leading);
    for (const std::string_view digits : parts) {
        for (const char c : digits) {
            if (!accumulator.push(static_cast<unsigned>(c - '0'))) return std::nullopt;
        }
    }
    return accumulator.value();
}

[[noreturn, gnu::cold, gnu::noinline]] void notAReal(std::string_view text) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "'" + std::string here.
    constexpr std::string_view rest = "' is not a valid floating point value";
    std::string message;
    message.reserve(1 + text.size() + rest.size());
    message.append(1, '\'').append(text).append(rest);
    throw EConvertError(std::move(message));
}

}  // namespace

Extended readReal(std::string_view text, char32_t decimalSeparator) {
    assert(isValidDecimalSeparator(decimalSeparator));
    const std::optional<DecimalRecord> scanned = scan(text, decimalSeparator);
    if (!scanned) notAReal(text);
    const DecimalRecord& record = *scanned;

    Extended value;
    if (record.digitCount <= 19) {
        if (record.leadingDigits != 0) value = fromUnsigned(record.leadingDigits);
    } else if (const std::optional<Extended> mantissa = accumulate(record.whole, record.fraction)) {
        value = *mantissa;
    } else {
        notAReal(text);
    }
    // Zero stays +0 whatever the power; past the limit every division gives zero, so the scale
    // is clamped there (a text may hold more fraction digits than an int can count).
    if (!value.isZero()) {
        FpFlags flags = 0;
        const int scale =
            record.scale < -powerOfTenLimit ? -powerOfTenLimit : static_cast<int>(record.scale);
        value = scaleByPowerOfTen(value, scale, flags);
        if (flags & fpOverflow) notAReal(text);
    }
    return record.negative ? negate(value) : value;
}

}  // namespace breakeven
