// The screen layer: saved rectangles, attributes, outlines, boxes with
// shadows, and one key or mouse event as a key code. Positions from 1.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

using key_code = std::uint16_t;

// Key codes the program acts on.
namespace keys {
constexpr key_code backspace = 8, tab = 9, enter = 13, esc = 27, space = 32;
constexpr key_code home = 0x4700, up = 0x4800, pg_up = 0x4900, left = 0x4B00, right = 0x4D00,
                   end = 0x4F00, down = 0x5000, pg_dn = 0x5100, ins = 0x5200, del = 0x5300,
                   ctrl_left = 0x7300, ctrl_right = 0x7400, f1 = 0x3B00;
} // namespace keys

constexpr std::uint8_t shadow_attribute = 0x08;

// One saved rectangle; the owner closes it (restore and release). The
// rectangle is the part of the one asked for that lies on the 25 x 80 screen.
struct screen_save_record {
    int top, left, bottom, right;
    std::vector<std::uint8_t> cells; // character then attribute, row after row
};
using screen_save = std::unique_ptr<screen_save_record>;

// Whether the display is in a text mode (0 to 3, or 7) now.
bool in_text_mode();
void check_text_mode();
screen_save save_screen(int top, int left, int bottom, int right);
void restore_screen(const screen_save& saved);
void close_screen(screen_save& saved);
void paint_rect(int top, int left, int bottom, int right);
void draw_frame(int top, int left, int bottom, int right, int style);
void blank_rect(int top, int left, int bottom, int right);
void fill_rect_char(int top, int left, int bottom, int right, std::uint8_t character);
void draw_box(int top, int left, int bottom, int right);

key_code read_key();
std::uint32_t read_ticks();
int ticks_elapsed(std::uint32_t start, std::uint32_t duration);
int wait_ticks(std::uint32_t start, std::uint32_t duration);
