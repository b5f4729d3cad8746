// The text output layer over the video buffer.
#include "platform/console/text_output.h"

#include "platform/console/backend.h"
#include "platform/console/video.h"

namespace platform {
namespace {

// All four bounds are inclusive screen coordinates counted from 1, so the width is right - left +
// 1.
struct window_t {
    int top = 1, left = 1, bottom = screen_rows, right = screen_columns;
};
window_t window;
int row_now = 1; // relative to the window
int column_now = 1;
int color_now = 7;
std::int32_t background_now = 0;

// Turns the window-relative position into screen coordinates: with the window's top at 5, row 3
// lands on screen row 7. Whatever changes the position or the window has to end here, or the
// cursor stays behind.
void place_cursor() {
    cursor().row = window.top + row_now - 1;
    cursor().column = window.left + column_now - 1;
}

} // namespace

void reset_text_output() {
    window = window_t{};
    row_now = column_now = 1;
    color_now = 7;
    background_now = 0;
    place_cursor();
}

void text_goto(int row, int column) {
    row_now = row;
    column_now = column;
    place_cursor();
}
int text_row() {
    return row_now;
}
int text_column() {
    return column_now;
}
void text_color(int color) {
    color_now = color;
}
int text_color_now() {
    return color_now;
}
void text_background(std::int32_t color) {
    background_now = color;
}
std::int32_t text_background_now() {
    return background_now;
}

void text_window(int top, int left, int bottom, int right) {
    // A rectangle off the screen or turned inside out is ignored: the old window and position stay
    // in force.
    if (top < 1 || left < 1 || bottom > screen_rows || right > screen_columns || top > bottom ||
        left > right)
        return;
    window = {top, left, bottom, right};
    text_goto(1, 1);
}
text_window_rect text_window_now() {
    return {window.top, window.left, window.bottom, window.right};
}

void text_write(std::string_view text) {
    const std::uint8_t attribute = make_attribute(color_now, background_now);
    const int width = window.right - window.left + 1;
    const int height = window.bottom - window.top + 1;
    std::uint8_t* buffer = video_buffer();
    for (const char ch : text) {
        // The wrap waits for the next byte. Eighty bytes from column 1 of a full-width window
        // leave the column at 81 on the same row, and only the 81st byte moves to the next.
        if (column_now > width) {
            column_now = 1;
            ++row_now;
        }
        // The rest of the text is dropped, not scrolled. text_goto checks no range, so this test
        // also keeps positions outside the window from reaching the buffer.
        if (row_now > height || row_now < 1 || column_now < 1) break;
        const int r = window.top + row_now - 1;
        const int c = window.left + column_now - 1;
        // Two bytes a cell: screen row 2, column 3 gives (1 * 80 + 2) * 2 = 164.
        const int offset = ((r - 1) * screen_columns + (c - 1)) * 2;
        buffer[offset] = static_cast<std::uint8_t>(ch);
        buffer[offset + 1] = attribute;
        ++column_now;
    }
    place_cursor();
}

void clear_screen() {
    // In the user's mode the buffer and the text position are left as they are.
    if (bios_video_mode() == video_mode_user) {
        current_backend().clear_user_screen();
        return;
    }
    const std::uint8_t attribute = make_attribute(color_now, background_now);
    std::uint8_t* buffer = video_buffer();
    for (int i = 0; i < video_buffer_bytes; i += 2) {
        buffer[i] = ' ';
        buffer[i + 1] = attribute;
    }
    text_goto(1, 1);
}

} // namespace platform
