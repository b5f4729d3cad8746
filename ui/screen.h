// The screen layer: saved rectangles, attributes, outlines, boxes with
// shadows, and one key or mouse event as a key code. Positions from 1.
#pragma once
#include "platform/console/key_codes.h"

#include <cstdint>
#include <memory>
#include <vector>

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
