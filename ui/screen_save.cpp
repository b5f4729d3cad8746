// Saved rectangles: the cells copied out of the video buffer and back, one
// block per row. A rectangle reaching past the screen keeps only its visible part.
#include "ui/fatal_error.h"
#include "ui/screen.h"
#include "ui/screen_cells.h"

#include <cstring>
#include <new>

// Copies a rectangle of text cells aside and later puts it back, characters and colours alike.
// save_screen records the clipped bounds, so restore_screen can reuse them without clipping;
// close_screen restores, then frees. Overlapping saves must be closed newest first, or stale cells
// end up on the screen.
screen_save save_screen(int top, int left, int bottom, int right) {
    const screen_cells::rect area = screen_cells::clip(top, left, bottom, right);
    screen_save saved;
    try {
        saved = std::make_unique<screen_save_record>();
        saved->top = area.top;
        saved->left = area.left;
        saved->bottom = area.bottom;
        saved->right = area.right;
        // Rows 27 to 28 clip to 27..25, a height of -1 that would turn into a huge size_t; resize
        // would then throw length_error, which the catch below does not take.
        if (!area.empty())
            saved->cells.resize(static_cast<std::size_t>(area.bottom - area.top + 1) *
                                static_cast<std::size_t>(area.right - area.left + 1) * 2);
    } catch (const std::bad_alloc&) {
        fatal_error("Menu: Memory allocation failure", fatal_exit);
        return nullptr;
    }
    check_text_mode();
    if (area.empty()) return saved;
    const std::size_t row_bytes = static_cast<std::size_t>(area.right - area.left + 1) * 2;
    std::uint8_t* to = saved->cells.data();
    for (int row = area.top; row <= area.bottom; ++row, to += row_bytes)
        std::memcpy(to, screen_cells::cell(row, area.left), row_bytes);
    return saved;
}

void restore_screen(const screen_save& saved) {
    if (!saved) return;
    check_text_mode();
    if (saved->top > saved->bottom || saved->left > saved->right) return;
    const std::size_t row_bytes = static_cast<std::size_t>(saved->right - saved->left + 1) * 2;
    const std::uint8_t* from = saved->cells.data();
    for (int row = saved->top; row <= saved->bottom; ++row, from += row_bytes)
        std::memcpy(screen_cells::cell(row, saved->left), from, row_bytes);
}

void close_screen(screen_save& saved) {
    restore_screen(saved);
    // The null left here makes a second close do nothing.
    saved.reset();
}
