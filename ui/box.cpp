// Blank rectangles through the text output layer, and whole boxes with shadows.
#include "ui/screen.h"
#include "ui/screen_cells.h"

#include "platform/console/text_output.h"
#include "state/session_state.h"

#include <string>

void blank_rect(int top, int left, int bottom, int right) {
    // Cut to the screen here too: the text layer would wrap a long row onto the next.
    const screen_cells::rect area = screen_cells::clip(top, left, bottom, right);
    if (area.empty()) return;
    const std::string spaces(static_cast<std::size_t>(area.right - area.left + 1), ' ');
    for (int row = area.top; row <= area.bottom; ++row) {
        platform::text_goto(row, area.left);
        platform::text_write(spaces);
    }
}

void draw_box(int top, int left, int bottom, int right) {
    const display_settings& d = session_state.display;
    platform::text_color(d.border_color);
    platform::text_background(d.background_color);
    blank_rect(top, left, bottom, right);
    draw_frame(top, left, bottom, right, d.line_style);
    if (d.shadow_on) {
        platform::text_color(8);
        platform::text_background(0);
        paint_rect(bottom + 1, left + 2, bottom + 1, right);
        paint_rect(top + 1, right + 1, bottom + 1, right + 2);
    }
}
