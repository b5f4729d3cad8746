// The terminal's own 16 colours: setting them to the VGA palette and giving
// them back, their typical values, how legible a pair of them is, and the
// pairing that keeps every attribute at least as legible as on VGA where the
// palette cannot be set. Pure.
#pragma once
#include "platform/console/terminal_colours.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

// A palette of the terminal, by its own index (the ANSI order: 1 red, 4 blue).
using ansi_palette = std::array<rgb, 16>;

// xterm's default colours, and the Linux console's (the VGA ones).
extern const ansi_palette xterm_default_palette;
extern const ansi_palette linux_console_palette;

// The DOS colour number of an ANSI index and back (red and blue swap places;
// the order is its own inverse).
constexpr int dos_ansi_swap(int colour) {
    constexpr int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return order[colour & 7] | (colour & 8);
}

// WCAG 2 relative luminance and contrast ratio (1 to 21).
double relative_luminance(rgb c);
double contrast_ratio(rgb a, rgb b);

// The bytes that set the terminal's 16 entries to the VGA palette, and those
// that give the terminal its own palette back; empty for palette_change::none.
std::string palette_set_bytes(palette_change how);
std::string palette_reset_bytes(palette_change how);

// What a terminal of a type may show: its palette, and whether bold on
// colours 0-7 is surely shown bright (the console) or maybe not at all.
struct palette_reading {
    const ansi_palette* colours;
    bool bold_is_bright;
};

// The colours a terminal of that reading shows for DOS colours fg on bg sent
// in mode (ansi8 or ansi16); both when bold may or may not brighten.
struct shown_pair {
    rgb fg, bg;
    rgb fg_unbrightened; // the same as fg unless bold may stay dark
};
shown_pair shown_colours(int fg, int bg, colour_mode mode, const palette_reading& reading);

// The lowest contrast of DOS colours fg on bg over every way the readings may
// show them.
double worst_contrast(int fg, int bg, colour_mode mode, std::span<const palette_reading> readings);

// The highest worst_contrast of any pair the readings can show.
double highest_contrast(colour_mode mode, std::span<const palette_reading> readings);

// For each attribute, the one sent instead: the same where it is as legible as
// on VGA in every reading (or as legible as the readings allow at all); else the nearest colours
// (CIELAB) that are, the background kept where a foreground alone does it. Blink is kept.
attribute_map colour_pairing(colour_mode mode, std::span<const palette_reading> readings);

// The readings a pairing is worked out for: xterm's defaults (bold maybe dark);
// for the console's type its own palette (bold bright) and xterm's, since a
// TERM of linux also reaches multiplexers and remote hosts. Empty for none.
std::span<const palette_reading> readings_of(pairing_for pairing);

// The attribute sent for each attribute in a setup.
attribute_map attributes_sent(const colour_setup& setup);

} // namespace platform
