// A mantissa of more than 19 digits, accumulated in integers: the value is significand × 2^shift.
// While it stays below 2^64 every step is exact and the shift is 0; past that each operation is
// rounded to 64 bits, nearest even, which is what the extended multiply and add give for an
// integer of at least 2^64.
#include <bit>
#include <cstdint>
#include <optional>

#include "core/decimaltext.h"
#include "core/wideint.h"

namespace breakeven::decimaltext {
namespace {

class DigitAccumulator {
public:
    explicit DigitAccumulator(std::uint64_t exactValue) : significand_(exactValue) {}

    // A tenfold from a shift of 2 or more leaves one of at least 5, where half a unit in the last
    // place is at least 16: a digit then rounds away, so that only the tenfolds are left.
    bool digitCanChangeTheValue() const { return shift_ < 2; }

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

    Extended value() const {
        const int leadingZeros = std::countl_zero(significand_);  // the value is at least 10^19
        return Extended::fromBits(
            static_cast<std::uint16_t>(Extended::exponentBias + 63 + shift_ - leadingZeros),
            significand_ << leadingZeros);
    }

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
        constexpr std::uint64_t half = std::uint64_t(1) << 63;
        std::uint64_t kept = (high << (64 - drop)) | (low >> drop);
        shift_ += drop;
        if (roundsUp(kept, low << (64 - drop), half) && ++kept == 0) {
            kept = half;  // carried out to 2^64
            ++shift_;
        }
        significand_ = kept;
    }

    std::uint64_t significand_;
    int shift_ = 0;
};

// The byte at or after p that is a digit: the separator's are none.
const char* pastSeparator(const char* p) {
    while (static_cast<unsigned char>(*p - '0') > 9) ++p;
    return p;
}

}  // namespace

std::optional<Extended> longMantissa(const char* p, std::size_t count) {
    // The first 19 digits stay below 10^19 < 2^64: exact, nothing to round. Each run of them ends
    // at the separator or at a byte past the 19th digit (at least a digit).
    std::uint64_t leading = 0;
    std::size_t left = count;
    for (;;) {
        const char* const runEnd = readDigits(p, p + (left - (count - 19)), leading);
        left -= static_cast<std::size_t>(runEnd - p);
        p = runEnd;
        if (left == count - 19) break;
        p = pastSeparator(p);
    }
    DigitAccumulator accumulator(leading);
    for (; left != 0 && accumulator.digitCanChangeTheValue(); --left, ++p) {
        p = pastSeparator(p);
        accumulator.push(static_cast<unsigned>(*p - '0'));
    }
    for (; left != 0; --left) {
        if (!accumulator.multiplyByTenInRange()) return std::nullopt;
    }
    return accumulator.value();
}

}  // namespace breakeven::decimaltext
