// Cells of the text video buffer by (row, column) from 1, and rectangles cut
// to the 25 x 80 screen: every buffer operation stays inside the page.
#pragma once
#include "platform/console/video.h"

#include <cstdint>

namespace screen_cells {

struct rect {
    int top, left, bottom, right;
    bool empty() const { return top > bottom || left > right; }
};

inline rect clip(int top, int left, int bottom, int right) {
    const int columns = platform::bios_screen_columns();
    return {top < 1 ? 1 : top, left < 1 ? 1 : left,
            bottom > platform::screen_rows ? platform::screen_rows : bottom,
            right > columns ? columns : right};
}

inline bool on_screen(int row, int column) {
    return row >= 1 && row <= platform::screen_rows && column >= 1 &&
           column <= platform::bios_screen_columns();
}

// The character byte of cell (row, column); its attribute follows it.
inline std::uint8_t* cell(int row, int column) {
    return platform::video_buffer() +
           ((row - 1) * platform::bios_screen_columns() + (column - 1)) * 2;
}

} // namespace screen_cells
