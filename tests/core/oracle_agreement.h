// The loop shared by the differential tests: `count` random cases from a seeded generator, each
// checked by a function that returns "" when software and oracle agree, or a description of the
// difference. All mismatches are counted; the first ten are shown with their operands.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "oracle_operands.h"

namespace breakeven::oracle {

template <typename Mismatch>
void expectAgreement(std::uint64_t count, Mismatch mismatch) {
    OperandGenerator generator(caseSeed());
    std::uint64_t mismatches = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string difference = mismatch(generator);
        if (difference.empty()) continue;
        if (++mismatches <= 10) ADD_FAILURE() << "case " << i << ": " << difference;
    }
    EXPECT_EQ(mismatches, 0u) << "of " << count << " cases";
    std::printf("[  cases   ] %llu random cases, %llu mismatches\n",
                static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(mismatches));
}

}  // namespace breakeven::oracle
