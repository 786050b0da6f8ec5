// readInteger on any bytes: only EConvertError may escape, and the outcome agrees with an
// independent reading of the same grammar by std::from_chars.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/errors.h"
#include "core/numtext.h"

using namespace breakeven;

namespace {

// Spaces, a sign, an optional hexadecimal prefix, then digits to the end: decimal within the
// signed 32-bit range, or hexadecimal of at most eight significant digits as a bit pattern.
std::optional<std::int32_t> expected(std::string_view text) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return std::nullopt;
    text.remove_prefix(pos);
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16, text.remove_prefix(2);
    } else if (!text.empty() &&
               (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        base = 16, text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (base == 16) {
        if (value > 0xFFFFFFFF) return std::nullopt;
        return static_cast<std::int32_t>(negative ? 0u - static_cast<std::uint32_t>(value)
                                                  : static_cast<std::uint32_t>(value));
    }
    if (value > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0 - value : value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::int32_t> result;
    try {
        result = readInteger(text);
    } catch (const EConvertError&) {
    }
    if (result != expected(text)) {
        std::fprintf(stderr, "\"%.*s\": read %s, expected %s\n", static_cast<int>(size),
                     text.data(), result ? std::to_string(*result).c_str() : "a failure",
                     expected(text) ? std::to_string(*expected(text)).c_str() : "a failure");
        std::abort();
    }
    return 0;
}
