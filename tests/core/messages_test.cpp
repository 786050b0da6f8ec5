/*
 * Pins down the exact texts shown to the user when something fails, from a caught error to the
 * finished box. One group of tests feeds messages to errorBoxText and checks when a full stop is
 * added; another checks the layout that startupErrorText builds from kind, module, address and
 * message. The last turns exception pointers into the kind and message that such a box needs.
 * Expected strings are written out in full, so a change of wording or line ends must be made here
 * too.
 */
#include "core/messages.h"

#include "core/errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace breakeven {
namespace {

struct BoxTextCase {
    const char* message;
    const char* shown;
};

class ErrorBoxTextTest : public testing::TestWithParam<BoxTextCase> {};

TEST_P(ErrorBoxTextTest, AppendsFullStopOnlyAfterCodesAbove46) {
    EXPECT_EQ(errorBoxText(GetParam().message), GetParam().shown);
}

// The Cyrillic row guards against judging by the last byte: in UTF-8 that letter ends in 0xB0,
// which is negative as a signed char and would wrongly fall below 46.
INSTANTIATE_TEST_SUITE_P(
    Endings, ErrorBoxTextTest,
    testing::Values(BoxTextCase{"'abc' is not a valid floating point value",
                                "'abc' is not a valid floating point value."},
                    BoxTextCase{"", ""},                     // empty stays empty
                    BoxTextCase{"Done.", "Done."},           // already ends the sentence
                    BoxTextCase{"Why ", "Why "},             // space, code 32
                    BoxTextCase{"Stop!", "Stop!"},           // 33, first of the punctuation
                    BoxTextCase{"a-", "a-"},                 // 45, last below "."
                    BoxTextCase{"a/", "a/."},                // 47, first above "."
                    BoxTextCase{"12", "12."},                // digits are above "."
                    BoxTextCase{"line\n", "line\n"},         // control character
                    BoxTextCase{"Ошибка", "Ошибка."},        // Cyrillic: one code point
                    BoxTextCase{"<b>x</b>", "<b>x</b>."}));  // markup is only text

TEST(StartupErrorTextTest, NamesKindModuleAddressAndMessage) {
    // The address is zero-padded upper-case hexadecimal, two digits for each byte of a pointer: 16
    // digits on a 64-bit build, 8 on a 32-bit one.
    EXPECT_EQ(startupErrorText("EConvertError", "breakeven", 0x1234ABCD, "bad form"),
              sizeof(std::uintptr_t) == 8
                  ? "Exception EConvertError in module breakeven at 000000001234ABCD.\r\n"
                    "bad form.\r\n"
                  : "Exception EConvertError in module breakeven at 1234ABCD.\r\nbad form.\r\n");
}

// An empty message still gets its full stop here and leaves a line holding only ".", whereas
// errorBoxText keeps an empty message empty.
TEST(StartupErrorTextTest, AddsFullStopOnlyWhenMissing) {
    const std::string text = startupErrorText("Exception", "m", 0, "ends.");
    EXPECT_NE(text.find("\r\nends.\r\n"), std::string::npos);
    EXPECT_EQ(text.find("ends.."), std::string::npos);
    EXPECT_NE(startupErrorText("Exception", "m", 0, "").find(".\r\n.\r\n"), std::string::npos);
}

}  // namespace
}  // namespace breakeven

namespace breakeven {
namespace {

// The start-up error box names whatever reached it, including what is none of ours.
TEST(DescribeErrorTest, NamesOursByClassAndTheRestAsException) {
    // Exception pointers let one table hold unrelated types. The runtime_error keeps its text but
    // loses its class name; the int carries no text at all, so a fixed message stands in.
    const struct {
        std::exception_ptr error;
        const char* kind;
        const char* message;
    } cases[] = {
        {std::make_exception_ptr(EConvertError("'x' is not a valid integer value")),
         "EConvertError", "'x' is not a valid integer value"},
        {std::make_exception_ptr(EZeroDivide("Floating point division by zero")), "EZeroDivide",
         "Floating point division by zero"},
        {std::make_exception_ptr(std::runtime_error("out of handles")), "Exception",
         "out of handles"},
        {std::make_exception_ptr(42), "Exception", "Unknown exception"},
    };
    for (const auto& c : cases) {
        const ErrorDescription description = describeError(c.error);
        EXPECT_EQ(description.kind, c.kind);
        EXPECT_EQ(description.message, c.message);
    }
}

}  // namespace
}  // namespace breakeven
