// Box outlines: one clockwise walk round the border, characters only.
#include "ui/screen.h"
#include "ui/screen_cells.h"

namespace {

// Draws a box border in the text buffer. draw_frame gets its six glyphs from outline_of, where an
// unknown style gives blanks that wipe the border cells, then walks right, down, left and up until
// it rises above the top row.
struct outline {
    std::uint8_t horizontal, vertical, top_left, top_right, bottom_right, bottom_left;
};

outline outline_of(int style) {
    switch (style) {
    case 1:
        return {0xC4, 0xB3, 0xDA, 0xBF, 0xD9, 0xC0};
    case 2:
        return {0xCD, 0xBA, 0xC9, 0xBB, 0xBC, 0xC8};
    default:
        return {0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    }
}

} // namespace

void draw_frame(int top, int left, int bottom, int right, int style) {
    check_text_mode();
    if (top > bottom || left > right) return; // the walk would never come round
    const outline lines = outline_of(style);
    int row = top, column = left;
    int row_step = 0, column_step = 1;
    while (!(row_step == -1 && row < top)) {
        std::uint8_t ch = column_step != 0 ? lines.horizontal : lines.vertical;
        if (column_step == 1 && column == right) {
            column_step = 0;
            row_step = 1;
            ch = lines.top_right;
        }
        // Separate ifs, not else-if: a one-row box must turn down and then left on the same cell,
        // or row would pass bottom and the walk would never end.
        if (row_step == 1 && row == bottom) {
            column_step = -1;
            row_step = 0;
            ch = lines.bottom_right;
        }
        if (column_step == -1 && column == left) {
            column_step = 0;
            row_step = -1;
            ch = lines.bottom_left;
        }
        // Back at the start, the corner replaces the horizontal written there first.
        if (row_step == -1 && row == top) ch = lines.top_left;
        if (screen_cells::on_screen(row, column)) screen_cells::cell(row, column)[0] = ch;
        row += row_step;
        column += column_step;
    }
}
