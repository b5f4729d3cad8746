// The screen layer: saved rectangles, attributes, outlines, boxes with
// shadows, and one key or click of the mouse. Positions from 1.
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

// One key, or a click of the mouse on a cell. The terminal's pointer is
// absolute, so a click points at what it is on: the menus and browsers
// look at the cell. As a key a click stands for its button: the left button
// Enter, both buttons together Space. The right button is Esc and points at
// nothing; the wheel gives Up and Down; motion gives nothing.
struct key_event {
    key_code key = 0;
    int row = 0; // the cell clicked; 0 for a key
    int column = 0;
    bool is_click() const { return row != 0; }
};

key_event read_event();
// read_event as a key code alone, for the waits that point at nothing.
key_code read_key();
// Leaves a click to the next read (a pull-down closed by a click outside it
// leaves the click to the menu bar).
void pass_click_on(const key_event& click);
std::uint32_t read_ticks();
int ticks_elapsed(std::uint32_t start, std::uint32_t duration);
int wait_ticks(std::uint32_t start, std::uint32_t duration);
