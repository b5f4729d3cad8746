// How the 16 text colours reach the terminal: the VGA palette they stand for,
// its nearest entries in the xterm 256-colour palette, and the choice of the
// colour mode from terminfo and the environment.
#pragma once
#include <array>
#include <cstddef>

namespace platform {

enum class colour_mode {
    mono,    // no colours: the monochrome adapter (bold, underline, reverse, blink)
    ansi8,   // the terminal's palette, SGR 30-37 and 40-47; bright foregrounds as bold
    ansi16,  // the terminal's palette, bright foregrounds as SGR 90-97
    vga256,  // the VGA colours as the nearest of 256-colour indexes 16-255
    vga_rgb, // the VGA colours exactly, as 24-bit colour
};

struct rgb {
    int r = 0, g = 0, b = 0;
};

// The VGA text palette, by DOS colour number (6 is brown, #AA5500).
inline constexpr std::array<rgb, 16> vga_palette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The colour of xterm's index 16-255: the 6 x 6 x 6 cube (levels 0, 95, 135,
// 175, 215, 255), then the grey ramp 8, 18, ... 238. Indexes 0-15 are the
// terminal's own palette and have no fixed colour.
constexpr rgb xterm_256_colour(int index) {
    if (index >= 232) {
        const int v = 8 + 10 * (index - 232);
        return {v, v, v};
    }
    constexpr int level[6] = {0, 95, 135, 175, 215, 255};
    const int n = index - 16;
    return {level[n / 36], level[(n / 6) % 6], level[n % 6]};
}

// The index 16-255 nearest to c (squared distance in RGB; the lower index on a tie).
constexpr int nearest_xterm_256(rgb c) {
    int best = 16;
    long best_distance = -1;
    for (int i = 16; i < 256; ++i) {
        const rgb p = xterm_256_colour(i);
        const long d = long(p.r - c.r) * (p.r - c.r) + long(p.g - c.g) * (p.g - c.g) +
                       long(p.b - c.b) * (p.b - c.b);
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

// The 256-colour index sent for each DOS colour.
inline constexpr std::array<int, 16> vga_256_index = [] {
    std::array<int, 16> t{};
    for (int i = 0; i < 16; ++i)
        t[static_cast<std::size_t>(i)] =
            nearest_xterm_256(vga_palette[static_cast<std::size_t>(i)]);
    return t;
}();

// The mode for a terminal of terminfo_colours colours. setting is KIVOTAL_COLORS
// ("terminal", "256", "truecolor" or "24bit"; anything else: automatic),
// colorterm is COLORTERM; either may be null. Without colours it is always mono.
colour_mode choose_colour_mode(int terminfo_colours, const char* colorterm, const char* setting);

} // namespace platform
