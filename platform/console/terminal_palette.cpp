// Palette sequences, WCAG contrast and the pairing of the terminal's own colours.
#include "platform/console/terminal_palette.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Builds the escape sequences that load and restore the terminal's 16 colours, and works out
// substitute attributes for when its own colours stay in force. For the latter, attributes_sent
// picks palette readings through readings_of and hands them to colour_pairing, which measures each
// colour pair with worst_contrast and replaces the illegible ones by the nearest in CIELAB.
// Callers pass DOS colour numbers while palettes are indexed in ANSI order, so each lookup crosses
// over through dos_ansi_swap. Nothing here keeps mutable state between calls.
constexpr ansi_palette linux_palette = [] {
    ansi_palette p{};
    for (int i = 0; i < 16; ++i)
        p[static_cast<std::size_t>(i)] = vga_palette[static_cast<std::size_t>(dos_ansi_swap(i))];
    return p;
}();

// Undoes the sRGB gamma of a 0-255 channel, giving 0 to 1. Luminance and CIELAB are weighted sums
// of light, so they need this and not the raw channel.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct lab {
    double l, a, b;
};

// CIELAB of an sRGB colour (D65 white).
lab to_lab(rgb c) {
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // Cube root, with a straight line near zero where the root would be too steep; the two meet at
    // 216/24389.
    const auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double distance(rgb p, rgb q) {
    const lab a = to_lab(p), b = to_lab(q);
    return std::sqrt((a.l - b.l) * (a.l - b.l) + (a.a - b.a) * (a.a - b.a) +
                     (a.b - b.b) * (a.b - b.b));
}

const char hex_digits[] = "0123456789abcdef";

// Expects 0-255 and always writes two digits, which the fixed-length console form depends on.
void append_hex(std::string& out, int byte) {
    out += hex_digits[(byte >> 4) & 15];
    out += hex_digits[byte & 15];
}

// The colour of an attribute's part as VGA shows it.
rgb vga(int dos) {
    return vga_palette[static_cast<std::size_t>(dos & 15)];
}

} // namespace

const ansi_palette xterm_default_palette = {{
    {0x00, 0x00, 0x00},
    {0xCD, 0x00, 0x00},
    {0x00, 0xCD, 0x00},
    {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE},
    {0xCD, 0x00, 0xCD},
    {0x00, 0xCD, 0xCD},
    {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

const ansi_palette linux_console_palette = linux_palette;

double relative_luminance(rgb c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Ordering the luminances makes the arguments interchangeable: equal colours give 1, black and
// white 1.05 / 0.05 = 21.
double contrast_ratio(rgb a, rgb b) {
    const double la = relative_luminance(a), lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string palette_set_bytes(palette_change how) {
    std::string out;
    for (int n = 0; n < 16 && how != palette_change::none; ++n) {
        // n is the terminal's index, so it is swapped to find the VGA colour: entry 1 takes DOS
        // colour 4.
        const rgb c = vga(dos_ansi_swap(n));
        if (how == palette_change::osc4) {
            out += "\x1b]4;" + std::to_string(n) + ";rgb:";
            append_hex(out, c.r);
            out += '/';
            append_hex(out, c.g);
            out += '/';
            append_hex(out, c.b);
            out += "\x1b\\";
        } else {
            // Fixed length, no terminator: P, the index, then rrggbb.
            out += "\x1b]P";
            // A single hex digit, so entry 10 goes out as "a"; the OSC 4 form above writes it in
            // decimal.
            out += hex_digits[n];
            append_hex(out, c.r);
            append_hex(out, c.g);
            append_hex(out, c.b);
        }
    }
    return out;
}

std::string palette_reset_bytes(palette_change how) {
    switch (how) {
    case palette_change::osc4:
        return "\x1b]104\x1b\\";
    case palette_change::linux_console:
        return "\x1b]R";
    case palette_change::none:
        break;
    }
    return {};
}

// The background keeps only 3 bits, since bit 7 of an attribute is blink. For example, DOS 12
// becomes ANSI 9; in ansi8 with xterm's palette, fg is FF0000 and fg_unbrightened CD0000.
shown_pair shown_colours(int fg, int bg, colour_mode mode, const palette_reading& reading) {
    const ansi_palette& p = *reading.colours;
    const int f = dos_ansi_swap(fg & 15);
    shown_pair s;
    s.fg = p[static_cast<std::size_t>(f)];
    s.bg = p[static_cast<std::size_t>(dos_ansi_swap(bg & 7))];
    // Bright foregrounds go as bold on 8 colours, which some terminals leave dark.
    const bool may_stay_dark = mode == colour_mode::ansi8 && f >= 8 && !reading.bold_is_bright;
    s.fg_unbrightened = may_stay_dark ? p[static_cast<std::size_t>(f & 7)] : s.fg;
    return s;
}

// Starts from infinity, so empty readings return infinity; colour_pairing returns before it could
// meet that.
double worst_contrast(int fg, int bg, colour_mode mode, std::span<const palette_reading> readings) {
    double worst = std::numeric_limits<double>::infinity();
    for (const palette_reading& r : readings) {
        const shown_pair s = shown_colours(fg, bg, mode, r);
        worst =
            std::min({worst, contrast_ratio(s.fg, s.bg), contrast_ratio(s.fg_unbrightened, s.bg)});
    }
    return worst;
}

// With xterm's reading in ansi8 this is about 16.7, not 21: white may stay at E5E5E5 on black.
double highest_contrast(colour_mode mode, std::span<const palette_reading> readings) {
    double best = 1.0;
    for (int b = 0; b < 8; ++b)
        for (int f = 0; f < 16; ++f)
            best = std::max(best, worst_contrast(f, b, mode, readings));
    return best;
}

attribute_map colour_pairing(colour_mode mode, std::span<const palette_reading> readings) {
    attribute_map map = same_attributes();
    if (readings.empty()) return map;
    const palette_reading& first = readings.front();
    // Every pair of the terminal's colours, measured once.
    double worst[16][8];
    // Distances use the first reading only, and its brightened foreground, while the contrasts
    // cover every reading.
    double fg_distance[16][16]; // [sent][wanted]
    double bg_distance[8][8];
    for (int f = 0; f < 16; ++f) {
        for (int b = 0; b < 8; ++b)
            worst[f][b] = worst_contrast(f, b, mode, readings);
        for (int w = 0; w < 16; ++w)
            fg_distance[f][w] = distance(shown_colours(f, 0, mode, first).fg, vga(w));
    }
    for (int b = 0; b < 8; ++b)
        for (int w = 0; w < 8; ++w)
            bg_distance[b][w] = distance(shown_colours(0, b, mode, first).bg, vga(w));
    const double ceiling = highest_contrast(mode, readings);
    for (int a = 0; a < 256; ++a) {
        const int fg = a & 15, bg = (a >> 4) & 7;
        // The VGA contrast, or all the terminal's colours can give (bold that may
        // stay dark leaves no pair at 21:1); less what rounding may take off.
        const double wanted = std::min(contrast_ratio(vga(fg), vga(bg)), ceiling) - 1e-9;
        // Pairs of equal colours pass here too: VGA gives them 1, which no pair falls below, so
        // hidden text stays hidden.
        if (worst[fg][bg] >= wanted) continue;
        // Nearest to VGA: the foreground's distance, the background's too where it changes.
        int best_fg = fg, best_bg = bg;
        double best = std::numeric_limits<double>::infinity();
        // The first pass tries only the original background; the second, run if nothing qualified,
        // tries all eight. The second always finds a pair, because wanted lies just under a
        // ceiling that some pair reaches.
        for (int pass = 0; pass < 2 && !std::isfinite(best); ++pass) {
            for (int b = 0; b < 8; ++b) {
                if (pass == 0 && b != bg) continue;
                for (int f = 0; f < 16; ++f) {
                    if (worst[f][b] < wanted) continue;
                    const double d = fg_distance[f][fg] + (b != bg ? bg_distance[b][bg] : 0.0);
                    // Strictly less, so on a tie the lowest background, then the lowest
                    // foreground, wins.
                    if (d < best) {
                        best = d;
                        best_fg = f;
                        best_bg = b;
                    }
                }
            }
        }
        // best_bg is at most 7, so it cannot spill into the blink bit.
        map[static_cast<std::size_t>(a)] =
            static_cast<std::uint8_t>((a & 0x80) | (best_bg << 4) | best_fg);
    }
    return map;
}

// The arrays are static because the returned span only points at them. Order matters:
// colour_pairing measures nearness against the first reading, here the console's own palette.
std::span<const palette_reading> readings_of(pairing_for pairing) {
    static const palette_reading xterm[] = {{&xterm_default_palette, false}};
    static const palette_reading console[] = {{&linux_console_palette, true},
                                              {&xterm_default_palette, false}};
    switch (pairing) {
    case pairing_for::xterm:
        return xterm;
    case pairing_for::linux_console:
        return console;
    case pairing_for::none:
        break;
    }
    return {};
}

// With pairing_for::none the readings are empty and the map comes back as same_attributes() made
// it.
attribute_map attributes_sent(const colour_setup& setup) {
    return colour_pairing(setup.mode, readings_of(setup.pairing));
}

} // namespace platform
