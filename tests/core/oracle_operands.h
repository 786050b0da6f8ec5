// Operands for the differential tests of Extended: random encodings over the whole range, mixed
// with the places where arithmetic goes wrong (cancellation, the overflow and underflow
// thresholds, denormals, integer boundaries, rounding ties) and a fixed table of edge values.
// Deterministic for a given seed, so a reported mismatch can be replayed.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/extended.h"

namespace breakeven::oracle {

enum class BinaryOp { add, subtract, multiply, divide };

constexpr const char* name(BinaryOp op) {
    constexpr const char* names[] = {"add", "subtract", "multiply", "divide"};
    return names[static_cast<int>(op)];
}

// Number of random cases per operation: BREAKEVEN_ORACLE_CASES from the environment, else the
// build's default (smaller under the sanitizers).
inline std::uint64_t caseCount() {
#ifndef BREAKEVEN_ORACLE_DEFAULT_CASES
#define BREAKEVEN_ORACLE_DEFAULT_CASES 1000000
#endif
    if (const char* text = std::getenv("BREAKEVEN_ORACLE_CASES"))
        return std::strtoull(text, nullptr, 10);
    return BREAKEVEN_ORACLE_DEFAULT_CASES;
}

inline std::uint64_t caseSeed() {
    if (const char* text = std::getenv("BREAKEVEN_ORACLE_SEED"))
        return std::strtoull(text, nullptr, 10);
    return 20261220;
}

std::string describe(Extended x);  // "{0x3fff, 0x8000000000000000}"

class OperandGenerator {
public:
    explicit OperandGenerator(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {  // splitmix64: fast and good enough to spread bits
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t n) { return next() % n; }

    // A canonical encoding (what arithmetic produces): any class, any exponent.
    Extended any();
    // Any 80-bit pattern, the unsupported encodings and pseudo-denormals included.
    Extended anyPattern();
    // A pair for `op`: independent, clustered (cancellation) or near a threshold of `op`.
    std::pair<Extended, Extended> pair(BinaryOp op);
    // Values around the integers, for the rounding to integers.
    Extended nearInteger();
    // Values next to the double format's overflow, smallest normal and smallest denormal.
    Extended nearDoubleLimits();
    double anyDouble();

private:
    std::uint64_t significand();  // random, or with long runs of equal bits
    Extended finite(std::int32_t biasedExponent);
    std::int32_t exponentNear(std::int32_t centre, std::int32_t spread);

    std::uint64_t state_;
};

// Edge operands: zeros, denormals, smallest and largest normals, infinities, NaNs, ones and
// values one ulp away, and halves (ties).
const std::vector<Extended>& edgeOperands();
// The same kind of table for the 80-bit encodings the x87 rejects or reads specially.
const std::vector<Extended>& unsupportedOperands();
const std::vector<double>& edgeDoubles();

}  // namespace breakeven::oracle
