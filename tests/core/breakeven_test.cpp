/*
 * Runs the break-even calculation from input texts to displayed texts and checks both its results
 * and its errors. Four texts go through compute, which fixes the comma as decimal separator, into
 * computeFigures; shown then turns the resulting Figures into six strings that are compared with
 * the expected ones. Inputs that must fail go through the same compute, but there the class name
 * and message of the thrown error are compared. Two separate tests cover another separator and a
 * calculation that follows a failed one.
 */
#include "core/breakeven.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "core/errors.h"
#include "core/numtext.h"

namespace breakeven {
namespace {

// The texts go in unparsed, so a case can hold malformed input. Price and people are read as real
// numbers, both costs as integers: "0,5" is accepted for people, while "12,5" is rejected as a
// cost.
struct Inputs {
    const char* price;
    const char* people;
    const char* variableCosts;
    const char* fixedCosts;
};

// The quotes keep blanks visible in a failure report, for inputs such as " 10 " or " ".
std::ostream& operator<<(std::ostream& out, const Inputs& in) {
    return out << '"' << in.price << "\" \"" << in.people << "\" \"" << in.variableCosts << "\" \""
               << in.fixedCosts << '"';
}

Figures compute(const Inputs& in) {
    return computeFigures(in.price, in.people, in.variableCosts, in.fixedCosts, U',');
}

// The six figures as the window shows them, in the order of its boxes.
std::array<std::string, 6> shown(const Figures& f) {
    // Comparing texts also checks the formatting, but differences beyond the 15 significant digits
    // written, as in 151685,393258427, go unnoticed.
    return {writeReal(f.revenue, U','),      writeReal(f.marginalIncome, U','),
            writeReal(f.profit, U','),       writeReal(f.breakEvenThreshold, U','),
            writeReal(f.safetyMargin, U','), writeReal(f.criticalBuyers, U',')};
}

struct FiguresCase {
    Inputs inputs;
    std::array<std::string, 6> figures;
};

void PrintTo(const FiguresCase& c, std::ostream* out) {
    *out << c.inputs;
}

class ComputeFigures : public testing::TestWithParam<FiguresCase> {};

TEST_P(ComputeFigures, ShowsTheseFigures) {
    EXPECT_EQ(shown(compute(GetParam().inputs)), GetParam().figures);
}

// First row: revenue 1000 * 20 = 20000, marginal income 20000 - 5000 = 15000, profit 15000 - 3000
// = 12000, threshold 3000 / (15000 / 20000) = 4000, critical buyers 3000 / (1000 - 5000) = -0,75.
// The row with $10 shows that the prefix means hexadecimal: 10 * 0,5 - 16 = -11.
INSTANTIATE_TEST_SUITE_P(
    Tours, ComputeFigures,
    testing::Values(
        FiguresCase{{"1000", "20", "5000", "3000"},
                    {"20000", "15000", "12000", "4000", "8000", "-0,75"}},
        FiguresCase{{"15000", "30", "5000", "150000"},
                    {"450000", "445000", "295000", "151685,393258427", "155000", "15"}},
        FiguresCase{{"2500,5", "12", "7000", "12000"},
                    {"30006", "23006", "11006", "15651,221420499", "19000", "-2,66696299588843"}},
        // The ratio inside the threshold is beyond the double range, but it is never stored.
        FiguresCase{
            {"1e-300", "1e-10", "5", "100"},
            {"9,99999999999997E-311", "-5", "-105", "-1,99999999999999E-309", "105", "-20"}},
        FiguresCase{{" 10 ", "0,5", "$10", "-0"}, {"5", "-11", "-11", "0", "16", "0"}},
        // price - variable costs stays extended: stored to a double first, the last digit
        // would be ...704.
        FiguresCase{{"1825,77", "1", "8113", "779796"},
                    {"1825,77", "-6287,23", "-786083,23", "-226447,599804683", "787909",
                     "-124,028546752703"}}));

struct FailureCase {
    Inputs inputs;
    const char* kind;
    std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.inputs;
}

class ComputeFiguresFails : public testing::TestWithParam<FailureCase> {};

TEST_P(ComputeFiguresFails, WithThisError) {
    try {
        compute(GetParam().inputs);
        // Reached only when compute returns normally, so a missing error cannot pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        // Both sides are C strings, so EXPECT_STREQ is needed to compare the characters instead of
        // the pointers.
        EXPECT_STREQ(error.className(), GetParam().kind);
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

const std::string divisionByZero = "Floating point division by zero";
const std::string invalidOperation = "Invalid floating point operation";
const std::string overflow = "Floating point overflow";

// The dividend decides the kind of error: nonzero / 0 is EZeroDivide, 0 / 0 is EInvalidOp. With
// price 0 and variable costs 100 the ratio is -100 / 0; with both at 0 it is 0 / 0. With revenue
// 100 and costs 100 the ratio is a valid 0, and the fault comes one step later, when the fixed
// costs are divided by it.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, ComputeFiguresFails,
    testing::Values(
        // price equals variable costs: all five figures before it were fine
        FailureCase{{"100", "10", "100", "500"}, "EZeroDivide", divisionByZero},
        FailureCase{{"100", "10", "100", "0"}, "EInvalidOp", invalidOperation},
        // zero revenue, with and without a marginal income
        FailureCase{{"0", "10", "100", "500"}, "EZeroDivide", divisionByZero},
        FailureCase{{"0", "10", "0", "500"}, "EInvalidOp", invalidOperation},
        // revenue, zero marginal income, with and without fixed costs
        FailureCase{{"10", "10", "100", "500"}, "EZeroDivide", divisionByZero},
        FailureCase{{"10", "10", "100", "0"}, "EInvalidOp", invalidOperation},
        FailureCase{{"1e200", "1e200", "1", "1"}, "EOverflow", overflow},          // revenue
        FailureCase{{"1e400", "1", "1", "1"}, "EOverflow", overflow},              // price stored
        FailureCase{{"1", "-1e309", "1", "1"}, "EOverflow", overflow},             // people stored
        FailureCase{{"1e-310", "1", "0", "1000000000"}, "EOverflow", overflow}));  // critical

// 1e400 fits the extended format and overflows only when stored to a double, while 1e4999 exceeds
// even the extended range and is rejected as text. Each real is stored before the next text is
// read, which is why 1e400 is reported ahead of "y".
INSTANTIATE_TEST_SUITE_P(
    Texts, ComputeFiguresFails,
    testing::Values(
        FailureCase{
            {"10", "10", "12,5", "1"}, "EConvertError", "'12,5' is not a valid integer value"},
        FailureCase{{"10", "10", "100", " "}, "EConvertError", "' ' is not a valid integer value"},
        FailureCase{
            {"abc", "10", "1", "1"}, "EConvertError", "'abc' is not a valid floating point value"},
        FailureCase{
            {"10", "1.5", "1", "1"}, "EConvertError", "'1.5' is not a valid floating point value"},
        // read in order, the first failure wins and the later texts are never read
        FailureCase{
            {"x", "y", "z", "w"}, "EConvertError", "'x' is not a valid floating point value"},
        FailureCase{
            {"1", "y", "z", "w"}, "EConvertError", "'y' is not a valid floating point value"},
        FailureCase{{"1", "1", "1", "w"}, "EConvertError", "'w' is not a valid integer value"},
        FailureCase{{"1e400", "y", "z", "w"}, "EOverflow", overflow},
        FailureCase{{"1e4999", "1e400", "z", "w"},
                    "EConvertError",
                    "'1e4999' is not a valid floating point value"},
        // an arithmetic fault comes after every text is read
        FailureCase{{"0", "0", "0", "x"}, "EConvertError", "'x' is not a valid integer value"}));

TEST(ComputeFiguresTest, UsesTheCallersSeparator) {
    // D9 AB is the UTF-8 form of U+066B. The literal is split because a hex escape takes in every
    // hex digit after it, so an adjoining 5 would become part of \xAB.
    const Figures f = computeFigures(
        "2500\xD9\xAB"
        "5",
        "12", "7000", "12000", U'\u066B');
    EXPECT_EQ(f.revenue, 30006);
    EXPECT_THROW(computeFigures("2500,5", "12", "7000", "12000", U'\u066B'), EConvertError);
}

TEST(ComputeFiguresTest, AFailureLeavesNothingForTheNextCalculation) {
    // If any state of the failed division survived, the valid calculation after it could throw or
    // show a different last figure.
    EXPECT_THROW(compute({"100", "10", "100", "500"}), EZeroDivide);
    EXPECT_EQ(shown(compute({"1000", "20", "5000", "3000"}))[5], "-0,75");
}

}  // namespace
}  // namespace breakeven
