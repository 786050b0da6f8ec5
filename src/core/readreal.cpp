// Reading a real number typed by the user. The value is what the x87 computes digit by digit in
// extended precision with every exception masked: each digit multiplies the running value by 10
// and adds itself (two roundings), then one scaling by the power of ten of the exponent minus the
// fraction digits. The only arithmetic failure is a result beyond the extended range; underflow
// gives a denormal or zero. Nothing else of the caller's floating-point state is touched.
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/fpenvironment.h"
#include "core/numtext.h"
#include "core/powersoften.h"
#include "core/utf8.h"

namespace breakeven {
namespace {

[[noreturn]] void notAReal(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An unsigned 64-bit integer as an Extended: exact, the integer bit made explicit.
Extended fromUnsigned(std::uint64_t value) {
    if (value == 0) return Extended();
    const int leadingZeros = std::countl_zero(value);
    return Extended::fromBits(
        static_cast<std::uint16_t>(Extended::exponentBias + 63 - leadingZeros),
        value << leadingZeros);
}

// The digits of the mantissa, accumulated as value × 10 + digit with both operations rounded to
// the extended format. While the running value stays below 2^64 every step is exact (an integer
// of at most 64 bits is an Extended, and neither operation rounds), so an unsigned integer gives
// the same bits without any arithmetic; the first digit that would carry it past 2^64 hands over
// to extended arithmetic for this and every later digit.
class DigitAccumulator {
public:
    void push(unsigned digit) {
        if (!extended_) {
            if (exact_ <= (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                exact_ = exact_ * 10 + digit;
                return;
            }
            value_ = fromUnsigned(exact_);
            extended_ = true;
        }
        value_ = multiply(value_, smallPowersOfTen[1], flags_);
        value_ = add(value_, widen(static_cast<std::int32_t>(digit)), flags_);
    }

    Extended value() const { return extended_ ? value_ : fromUnsigned(exact_); }
    FpFlags flags() const { return flags_; }

private:
    std::uint64_t exact_ = 0;
    bool extended_ = false;
    Extended value_;
    FpFlags flags_ = 0;
};

}  // namespace

Extended readReal(std::string_view text, char32_t decimalSeparator) {
    // The separator as it appears in UTF-8 text. A code point that has no UTF-8 form (a surrogate
    // or one beyond U+10FFFF) can never be typed, so it matches nothing.
    std::string separator;
    if (decimalSeparator <= 0x10FFFF && (decimalSeparator < 0xD800 || decimalSeparator > 0xDFFF)) {
        utf8::append(separator, decimalSeparator);
    }
    const auto atSeparator = [&](std::size_t pos) {
        return !separator.empty() && text.substr(pos, separator.size()) == separator;
    };

    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size && text[pos] == ' ') ++pos;

    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    DigitAccumulator mantissa;
    bool anyDigit = false;
    while (pos < size && isDigit(text[pos])) {
        mantissa.push(static_cast<unsigned>(text[pos++] - '0'));
        anyDigit = true;
    }
    std::int64_t fractionDigits = 0;
    bool anySeparator = false;
    if (atSeparator(pos)) {
        pos += separator.size();
        anySeparator = true;
        while (pos < size && isDigit(text[pos])) {
            mantissa.push(static_cast<unsigned>(text[pos++] - '0'));
            ++fractionDigits;
        }
    }
    if (!anyDigit && !anySeparator) notAReal(text);

    int exponent = 0;
    if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
            exponentNegative = text[pos] == '-';
            ++pos;
        }
        // Digits are taken only while the exponent is below 500; a digit left over fails below.
        while (pos < size && isDigit(text[pos]) && exponent < 500) {
            exponent = exponent * 10 + (text[pos++] - '0');
        }
        if (exponentNegative) exponent = -exponent;
    }

    while (pos < size && text[pos] == ' ') ++pos;
    if (pos != size) notAReal(text);

    // Past the limit every division gives zero, so the scale is clamped there: a text may hold
    // more fraction digits than an int can count.
    const std::int64_t scale = exponent - fractionDigits;
    FpFlags flags = mantissa.flags();
    Extended value = scaleByPowerOfTen(
        mantissa.value(), scale < -powerOfTenLimit ? -powerOfTenLimit : static_cast<int>(scale),
        flags);
    if (negative) value = negate(value);

    // Every exception is masked while reading, so no flag traps here; an overflow anywhere on the
    // way is still remembered in the flags and fails the text.
    FpEnvironment::allMasked().raiseUnmasked(flags);
    if (flags & fpOverflow) notAReal(text);
    return value;
}

}  // namespace breakeven
