#include "core/title.h"

#include "core/utf8.h"

namespace breakeven {
namespace {

// Lower case for the letters a file name is likely to hold: ASCII, Latin-1 and Cyrillic.
char32_t toLower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // А..Я
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;  // Ѐ..Џ
    return c;
}

constexpr std::size_t maxTitleLength = 255;

}  // namespace

std::string applicationTitle(std::string_view executablePath) {
    std::string_view name = executablePath;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    name = name.substr(0, name.find('.'));

    std::string title;
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < name.size() && count < maxTitleLength; ++count) {
        const auto codePoint = utf8::decode(name, pos);
        if (!codePoint) {  // keep a stray byte as it is
            title += name[pos++];
            continue;
        }
        utf8::append(title, count == 0 ? *codePoint : toLower(*codePoint));
    }
    return title;
}

}  // namespace breakeven
