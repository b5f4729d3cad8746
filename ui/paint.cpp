// Attribute painting and character fills: each changes only its own byte of
// every cell, which the text output layer cannot do.
#include "ui/screen.h"
#include "ui/screen_cells.h"

#include "platform/console/text_output.h"

void paint_rect(int top, int left, int bottom, int right) {
    check_text_mode();
    const std::uint8_t attribute =
        platform::make_attribute(platform::text_color_now(), platform::text_background_now());
    const screen_cells::rect area = screen_cells::clip(top, left, bottom, right);
    for (int row = area.top; row <= area.bottom; ++row)
        for (int column = area.left; column <= area.right; ++column)
            screen_cells::cell(row, column)[1] = attribute;
}

void fill_rect_char(int top, int left, int bottom, int right, std::uint8_t character) {
    check_text_mode();
    const screen_cells::rect area = screen_cells::clip(top, left, bottom, right);
    for (int row = area.top; row <= area.bottom; ++row)
        for (int column = area.left; column <= area.right; ++column)
            screen_cells::cell(row, column)[0] = character;
}
