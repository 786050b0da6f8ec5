// The program's icon, compiled into the program from its XPM drawing by
// breakeven_add_program_resources(): the drawing is decoded by the compiler into the pixels Qt
// keeps a window icon in, so that start-up neither reads an image file through Qt's image reader
// (which first lists and opens every image format plugin installed) nor parses the drawing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace breakeven {

// Called once, before main(), by the code generated from the drawing; the pixels (premultiplied
// ARGB, row by row) outlive the program. Returns true so that the call can initialise a static.
bool setProgramIcon(const std::uint32_t* pixels, int width, int height);

struct ProgramIcon {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
};

// What setProgramIcon() was given; no pixels in a program built without an icon.
ProgramIcon programIcon();

// The drawings this decodes are the program's own: one character a pixel, each colour "None" or
// "#RRGGBB". Anything else stops the build, as a thrown error cannot be a constant.
namespace xpm {

struct Header {
    int width = 0, height = 0, colours = 0, charactersPerPixel = 0;
};

constexpr int readNumber(const char*& text) {
    while (*text == ' ') ++text;
    if (*text < '0' || *text > '9') throw "the drawing's header is not four numbers";
    int number = 0;
    while (*text >= '0' && *text <= '9') number = number * 10 + (*text++ - '0');
    return number;
}

constexpr Header header(const char* const* drawing) {
    const char* text = drawing[0];
    Header h;
    h.width = readNumber(text);
    h.height = readNumber(text);
    h.colours = readNumber(text);
    h.charactersPerPixel = readNumber(text);
    if (h.charactersPerPixel != 1) throw "the drawing takes more than one character a pixel";
    return h;
}

constexpr std::uint32_t hexDigit(char c) {
    if (c >= '0' && c <= '9') return std::uint32_t(c - '0');
    if (c >= 'A' && c <= 'F') return std::uint32_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return std::uint32_t(c - 'a' + 10);
    throw "a colour is not #RRGGBB";
}

constexpr bool equal(const char* text, const char* expected) {
    while (*expected != '\0')
        if (*text++ != *expected++) return false;
    return *text == '\0';
}

template <std::size_t Pixels>
constexpr std::array<std::uint32_t, Pixels> pixels(const char* const* drawing) {
    const Header h = header(drawing);
    if (std::size_t(h.width) * std::size_t(h.height) != Pixels)
        throw "the size is not the header's";
    std::array<std::uint32_t, 256> palette{};
    std::array<bool, 256> known{};
    for (int i = 1; i <= h.colours; ++i) {
        const char* line = drawing[i];
        const auto key = static_cast<unsigned char>(line[0]);
        if (line[0] == '\0' || line[1] != ' ' || line[2] != 'c' || line[3] != ' ')
            throw "a colour line is not \"K c VALUE\"";
        const char* value = line + 4;
        if (equal(value, "None")) {
            palette[key] = 0;  // clear
        } else {
            std::size_t length = 0;
            while (value[length] != '\0') ++length;
            if (length != 7 || value[0] != '#') throw "a colour is not #RRGGBB";
            std::uint32_t rgb = 0;
            for (int d = 1; d <= 6; ++d) rgb = rgb << 4 | hexDigit(value[d]);
            palette[key] = 0xFF000000u | rgb;  // opaque, so premultiplied as it stands
        }
        known[key] = true;
    }
    std::array<std::uint32_t, Pixels> out{};
    for (int y = 0; y < h.height; ++y) {
        const char* row = drawing[1 + h.colours + y];
        for (int x = 0; x < h.width; ++x) {
            const auto key = static_cast<unsigned char>(row[x]);
            if (key == '\0') throw "a row is shorter than the width";
            if (!known[key]) throw "a pixel of a colour the drawing does not define";
            out[std::size_t(y * h.width + x)] = palette[key];
        }
        if (row[h.width] != '\0') throw "a row is longer than the width";
    }
    return out;
}

}  // namespace xpm

}  // namespace breakeven
