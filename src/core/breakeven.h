// The six break-even figures of a tour from the four starting values as typed.
#pragma once

#include <string_view>

namespace breakeven {

struct Figures {
    double revenue, marginalIncome, profit, breakEvenThreshold, safetyMargin, criticalBuyers;
};

// Reads price and people as reals and the two costs as integers, in that order (the first text
// that fails is the one reported), then computes under the program's floating-point
// environment: every stored quantity is a double, the two intermediates inside the threshold and
// the critical number of buyers stay extended. The texts must not be empty (the window checks).
// Throws EConvertError, EZeroDivide, EInvalidOp or EOverflow.
Figures computeFigures(std::string_view price, std::string_view people,
                       std::string_view variableCosts, std::string_view fixedCosts,
                       char32_t decimalSeparator);

}  // namespace breakeven
