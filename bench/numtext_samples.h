// The number texts and figures both number-text benchmarks work on: what a user types and what
// the window shows, by class.
#pragma once

#include <string>
#include <vector>

namespace numtext_samples {

// Prices, head counts and costs as typed, and a few longer or scientific ones.
inline const std::vector<std::string> typedTexts = {"1000",    "20",
                                                    "5000",    "3000",
                                                    "15000",   "30",
                                                    "150000",  "2500.5",
                                                    "12",      "7000",
                                                    "12000",   "14.5383521",
                                                    "99.99",   "0.5",
                                                    "1250.75", "-0.75",
                                                    "1e-300",  "3.14159265358979",
                                                    "45",      "151685.393258427",
                                                    "1.5e6",   "0.001"};

// Scales beyond the exact powers of ten, both ways.
inline const std::vector<std::string> scientificTexts = {
    "6.02214076e23", "1.602176634e-19", "9.109e-31", "1.7976931348623157e308",
    "2.5e100",       "4.4e-200",        "7e45",      "1.38e-45"};

// More significant digits than an unsigned 64-bit integer holds.
inline const std::vector<std::string> longTexts = {
    "3.14159265358979323846264338",  "12345678901234567890123", "0.1000000000000000055511151231",
    "2.718281828459045235360287",    "99999999999999999999.5",  "1.00000000000000000000000001e10",
    "0.000123456789012345678901234", "151685.39325842696629213"};

// Results below the normal double range.
inline const std::vector<std::string> subnormalTexts = {
    "4.9e-324", "2.2250738585072e-310",  "1e-315", "3.5e-320",
    "1.5e-323", "9.99999999999997e-311", "7e-317", "1.23456789e-312"};

// The figures of the calculations above as the window shows them.
inline const std::vector<double> values = {20000,
                                           15000,
                                           12000,
                                           4000,
                                           8000,
                                           -0.75,
                                           450000,
                                           445000,
                                           295000,
                                           151685.393258427,
                                           155000,
                                           15,
                                           30006,
                                           23006,
                                           11006,
                                           15651.221420499,
                                           19000,
                                           -2.66696299588843,
                                           9.99999999999997e-311,
                                           1.0 / 3,
                                           1e15,
                                           1.5e-7};

}  // namespace numtext_samples
