// The six figures, computed as the x87 computes them under the program's control word: every
// operation in extended precision, every quantity stored to a double, and an unmasked exception
// (invalid operation, division by zero, overflow) raised at the step that causes it.
#include "core/breakeven.h"

#include "core/extended.h"
#include "core/fpenvironment.h"
#include "core/numtext.h"

namespace breakeven {
namespace {

// One x87 instruction at a time under the program's environment: the flags of each step are
// checked at once, as the hardware traps on the instruction that raised them. Masked flags
// (denormal operand, underflow, inexact) pass silently.
class ProgramArithmetic {
public:
    Extended load(double value) const {
        FpFlags flags = 0;
        const Extended result = widen(value, flags);
        environment_.raiseUnmasked(flags);
        return result;
    }

    double store(Extended value) const {
        FpFlags flags = 0;
        const double result = roundToDouble(value, flags);
        environment_.raiseUnmasked(flags);  // a value beyond the double range fails here
        return result;
    }

    Extended multiply(Extended a, Extended b) const { return checked(breakeven::multiply, a, b); }
    Extended subtract(Extended a, Extended b) const { return checked(breakeven::subtract, a, b); }
    Extended divide(Extended a, Extended b) const { return checked(breakeven::divide, a, b); }

private:
    Extended checked(Extended (*operation)(Extended, Extended, FpFlags&), Extended a,
                     Extended b) const {
        FpFlags flags = 0;
        const Extended result = operation(a, b, flags);
        environment_.raiseUnmasked(flags);
        return result;
    }

    FpEnvironment environment_ = FpEnvironment::program();
};

}  // namespace

Figures computeFigures(std::string_view priceText, std::string_view peopleText,
                       std::string_view variableCostsText, std::string_view fixedCostsText,
                       char32_t decimalSeparator) {
    const ProgramArithmetic fpu;

    // Read and stored one by one: a price that does not fit a double fails before the number of
    // people is even read.
    const double price = fpu.store(readReal(priceText, decimalSeparator));
    const double people = fpu.store(readReal(peopleText, decimalSeparator));
    const double variableCosts = readInteger(variableCostsText);  // exact
    const double fixedCosts = readInteger(fixedCostsText);

    Figures f{};
    f.revenue = fpu.store(fpu.multiply(fpu.load(price), fpu.load(people)));
    // Variable costs as one total amount here...
    f.marginalIncome = fpu.store(fpu.subtract(fpu.load(f.revenue), fpu.load(variableCosts)));
    f.profit = fpu.store(fpu.subtract(fpu.load(f.marginalIncome), fpu.load(fixedCosts)));
    // The ratio is never stored, so it may exceed the double range without failing; a quotient
    // of two doubles (at most about 10^632) never leaves the extended range.
    const Extended marginalRatio = fpu.divide(fpu.load(f.marginalIncome), fpu.load(f.revenue));
    f.breakEvenThreshold = fpu.store(fpu.divide(fpu.load(fixedCosts), marginalRatio));
    f.safetyMargin = fpu.store(fpu.subtract(fpu.load(f.revenue), fpu.load(f.profit)));
    // ...and as an amount per buyer here; the difference stays extended too.
    const Extended marginPerBuyer = fpu.subtract(fpu.load(price), fpu.load(variableCosts));
    f.criticalBuyers = fpu.store(fpu.divide(fpu.load(fixedCosts), marginPerBuyer));
    return f;
}

}  // namespace breakeven
