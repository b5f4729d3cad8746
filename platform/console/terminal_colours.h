// How the 16 text colours reach the terminal: the VGA palette they stand for,
// its nearest entries in the xterm 256-colour palette, and the choice of the
// colour mode, of a palette change and of a pairing, from terminfo and the
// environment.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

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

// How the terminal's own 16 colours can be set to the VGA ones: xterm's OSC 4
// (reset by OSC 104), the Linux console's ESC ] P (reset by ESC ] R), or not.
enum class palette_change { none, osc4, linux_console };

// The terminal's own colours that a pairing is worked out for: none (the
// attributes as they are), xterm's defaults, or the console's as well as xterm's.
enum class pairing_for { none, xterm, linux_console };

// An attribute byte for every attribute byte.
using attribute_map = std::array<std::uint8_t, 256>;
constexpr attribute_map same_attributes() {
    attribute_map m{};
    for (int i = 0; i < 256; ++i)
        m[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return m;
}

// What decides the colours, gathered when full-screen mode is entered.
struct colour_facts {
    int colours = 8;                             // terminfo colors; below 8 monochrome
    palette_change takes = palette_change::none; // what the terminal's type takes
    const char* colorterm = nullptr;             // COLORTERM
    const char* setting = nullptr;               // KIVOTAL_COLORS
    bool in_tmux = false;                        // TMUX is set: tmux keeps a palette per pane
    bool in_screen = false;                      // STY is set: GNU screen drops OSC 4
    bool on_console = false;                     // standard output is a Linux virtual console
};

struct colour_setup {
    colour_mode mode = colour_mode::ansi8;
    palette_change palette = palette_change::none; // set while full-screen mode lasts
    pairing_for pairing = pairing_for::none;
};

// The setup for a terminal. KIVOTAL_COLORS: "palette" (set the VGA palette),
// "pairing" (legible pairs of the terminal's own colours), "terminal" (its own
// colours as picked), "256", "truecolor" or "24bit"; anything else automatic.
// Without colours it is always mono.
colour_setup choose_colours(const colour_facts& facts);

} // namespace platform
