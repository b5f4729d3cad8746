// Frame diffs as terminal bytes.
#include "platform/terminal_writer.h"

#include "platform/cp437.h"

#include <algorithm>

namespace platform {
namespace {

// DOS colour numbers to the ANSI order (red and blue swap places).
constexpr int dos_to_ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Unchanged cells this short between two changed runs are sent again: cheaper than a CUP.
constexpr int bridge_cells = 3;

void append_number(std::string& out, int n) {
    out += std::to_string(n);
}

void append_cup(std::string& out, int row, int column) {
    out += "\x1b[";
    if (row != 1 || column != 1) {
        append_number(out, row);
        if (column != 1) {
            out += ';';
            append_number(out, column);
        }
    }
    out += 'H';
}

std::string mono_sgr(std::uint8_t a) {
    const int fg = a & 7;
    const int bg = (a >> 4) & 7;
    std::string s = "\x1b[0";
    if (a & 0x08) s += ";1";
    if (fg == 1 && bg == 0) s += ";4"; // the adapter's underline attribute
    if (a & 0x80) s += ";5";
    if (bg > fg) s += ";7"; // dark on light: reverse video
    return s + "m";
}

int cursor_row(const cursor_state& c) {
    return std::clamp(c.row, 1, screen_rows);
}
int cursor_column(const cursor_state& c) {
    return std::clamp(c.column, 1, screen_columns);
}

// The start scan line decides: 0-3 a block, lower an underline; bit 5 hides it.
bool cursor_hidden_by_shape(std::uint16_t shape) {
    return ((shape >> 8) & 0x20) != 0;
}
const char* cursor_style_sequence(std::uint16_t shape) {
    return ((shape >> 8) & 0x1F) <= 3 ? "\x1b[2 q" : "\x1b[4 q";
}

struct emitter {
    std::string& out;
    int colours;
    int attribute = -1;      // what the terminal has now; unknown at the start of a frame
    int row = 0, column = 0; // terminal cursor; 0 unknown

    void cell(const std::uint8_t* cells, int r, int c) {
        const int offset = ((r - 1) * screen_columns + (c - 1)) * 2;
        if (row != r || column != c) append_cup(out, r, c);
        const std::uint8_t a = cells[offset + 1];
        if (a != attribute) {
            out += attribute_sgr(a, colours);
            attribute = a;
        }
        append_utf8(out, cp437_to_unicode(cells[offset]));
        row = r;
        column = c + 1;
        if (column > screen_columns) column = 0; // autowrap off: the cursor stays on column 80
    }
};

} // namespace

std::string attribute_sgr(std::uint8_t a, int colours) {
    if (colours < 8) return mono_sgr(a);
    const int fg = dos_to_ansi[a & 7];
    const int bg = dos_to_ansi[(a >> 4) & 7];
    std::string s = "\x1b[0;"; // from scratch: bold and blink of the cell before go
    if ((a & 0x08) && colours >= 16) {
        append_number(s, 90 + fg);
    } else {
        if (a & 0x08) s += "1;";
        append_number(s, 30 + fg);
    }
    s += ';';
    append_number(s, 40 + bg);
    if (a & 0x80) s += ";5";
    return s + "m";
}

std::string frame_update(const terminal_frame* previous, const terminal_frame& next,
                         const writer_options& options) {
    std::string out;
    emitter e{out, options.colours};
    bool was_visible = previous != nullptr && previous->cursor.visible &&
                       !cursor_hidden_by_shape(previous->cursor.shape);
    if (previous == nullptr) {
        out += "\x1b[?25l\x1b[0m\x1b[2J";
        for (int r = 1; r <= screen_rows; ++r)
            for (int c = 1; c <= screen_columns; ++c)
                e.cell(next.cells, r, c);
    } else {
        for (int r = 1; r <= screen_rows; ++r) {
            int c = 1;
            int last_sent = -100;
            while (c <= screen_columns) {
                const int offset = ((r - 1) * screen_columns + (c - 1)) * 2;
                const bool changed = previous->cells[offset] != next.cells[offset] ||
                                     previous->cells[offset + 1] != next.cells[offset + 1];
                if (changed) {
                    // Fill a short gap of unchanged cells of the same attribute.
                    if (last_sent > 0 && c - last_sent - 1 <= bridge_cells && e.row == r &&
                        e.column == last_sent + 1) {
                        bool same = true;
                        for (int g = last_sent + 1; g < c; ++g)
                            same = same && next.cells[((r - 1) * screen_columns + g - 1) * 2 + 1] ==
                                               e.attribute;
                        if (same)
                            for (int g = last_sent + 1; g < c; ++g)
                                e.cell(next.cells, r, g);
                    }
                    e.cell(next.cells, r, c);
                    last_sent = c;
                }
                ++c;
            }
        }
    }

    const cursor_state& cur = next.cursor;
    const bool visible = cur.visible && !cursor_hidden_by_shape(cur.shape);
    if (visible) {
        const bool moved = previous == nullptr || !out.empty() ||
                           cursor_row(previous->cursor) != cursor_row(cur) ||
                           cursor_column(previous->cursor) != cursor_column(cur);
        if (moved) append_cup(out, cursor_row(cur), cursor_column(cur));
        if (options.cursor_style &&
            (previous == nullptr || previous->cursor.shape != cur.shape || !was_visible))
            out += cursor_style_sequence(cur.shape);
        if (!was_visible) out += "\x1b[?25h";
    } else if (was_visible) {
        out += "\x1b[?25l";
    }
    return out;
}

} // namespace platform
