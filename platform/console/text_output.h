// The text output layer: a text position inside a text window, a text colour
// (0-31, 16-31 blinking) and a background colour, and strings written at the
// position in those colours. Positions are counted from 1, relative to the window.
#pragma once
#include <cstdint>
#include <string_view>

namespace platform {

void text_goto(int row, int column);
int text_row();    // relative to the window
int text_column(); // relative to the window

void text_color(int color);
int text_color_now();
void text_background(std::int32_t color);
std::int32_t text_background_now();

// Text window (top, left, bottom, right), screen coordinates from 1; the whole
// screen is (1, 1, 25, 80). Moves the position to the window's top-left.
void text_window(int top, int left, int bottom, int right);
struct text_window_rect {
    int top, left, bottom, right;
};
text_window_rect text_window_now();

// Writes CP437 bytes at the text position in the current colours; every byte is
// a glyph (no control interpretation); the position advances and wraps at the
// window's right edge; writing stops at the window's bottom-right cell.
void text_write(std::string_view text);

// The whole screen the window, the position at its top-left, light grey on
// black: as a new video mode or a new backend leaves the text output.
void reset_text_output();

// The attribute byte of text colour t on background b: blink bit 4 of t lands in bit 7.
constexpr std::uint8_t make_attribute(int text, std::int32_t background) {
    return static_cast<std::uint8_t>(((text & 15) | (((background | ((text & 16) >> 1)) << 4))) &
                                     0xFF);
}

} // namespace platform
