// Frame diffs as terminal bytes.
#include "platform/console/terminal_writer.h"

#include "platform/code_page/cp437.h"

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

// From the pen's position to (row, column): along the row with CUF or CUB
// where that is shorter than a CUP.
void append_move(std::string& out, const terminal_pen& pen, int row, int column) {
    std::string cup;
    append_cup(cup, row, column);
    if (pen.row == row && pen.column > 0) {
        const int n = column - pen.column;
        std::string along = "\x1b[";
        if (n > 1 || n < -1) append_number(along, n > 0 ? n : -n);
        along += n > 0 ? 'C' : 'D';
        if (along.size() < cup.size()) {
            out += along;
            return;
        }
    }
    out += cup;
}

// What an attribute looks like on the terminal in a mode.
struct look {
    int fg = -1, bg = -1; // DOS colour numbers; -1 in monochrome
    bool bold = false, underline = false, blink = false, reverse = false;
};

look look_of(std::uint8_t a, colour_mode mode) {
    look l;
    l.blink = (a & 0x80) != 0;
    const int fg = a & 7;
    const int bg = (a >> 4) & 7;
    if (mode == colour_mode::mono) {
        l.bold = (a & 0x08) != 0;
        l.underline = fg == 1 && bg == 0; // the adapter's underline attribute
        l.reverse = bg > fg;              // dark on light
        return l;
    }
    l.bg = bg;
    if (mode == colour_mode::ansi8) {
        l.bold = (a & 0x08) != 0; // bright as bold
        l.fg = fg;
    } else {
        l.fg = a & 15;
    }
    return l;
}

void append_colour(std::string& out, bool foreground, int dos, colour_mode mode) {
    if (mode == colour_mode::vga256) {
        out += foreground ? "38;5;" : "48;5;";
        append_number(out, vga_256_index[static_cast<std::size_t>(dos)]);
    } else if (mode == colour_mode::vga_rgb) {
        const rgb& c = vga_palette[static_cast<std::size_t>(dos)];
        out += foreground ? "38;2;" : "48;2;";
        append_number(out, c.r);
        out += ';';
        append_number(out, c.g);
        out += ';';
        append_number(out, c.b);
    } else {
        const int bright = mode == colour_mode::ansi16 && dos >= 8 ? 60 : 0;
        append_number(out, (foreground ? 30 : 40) + bright + dos_to_ansi[dos & 7]);
    }
}

// The SGR parameters of the parts of to that from lacks (from null: all of them),
// in one order: bold, underline, foreground, background, blink, reverse.
void append_parts(std::string& out, const look* from, const look& to, colour_mode mode) {
    const auto separate = [&out] {
        if (out.back() != '[') out += ';';
    };
    const auto flag = [&](bool on, bool was, const char* code) {
        if (on && (from == nullptr || !was)) {
            separate();
            out += code;
        }
    };
    flag(to.bold, from != nullptr && from->bold, "1");
    flag(to.underline, from != nullptr && from->underline, "4");
    if (to.fg >= 0 && (from == nullptr || from->fg != to.fg)) {
        separate();
        append_colour(out, true, to.fg, mode);
    }
    if (to.bg >= 0 && (from == nullptr || from->bg != to.bg)) {
        separate();
        append_colour(out, false, to.bg, mode);
    }
    flag(to.blink, from != nullptr && from->blink, "5");
    flag(to.reverse, from != nullptr && from->reverse, "7");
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
    colour_mode colours;
    const attribute_map& sent;
    terminal_pen& pen;

    std::uint8_t attribute_at(const std::uint8_t* cells, int r, int c) const {
        return sent[cells[((r - 1) * screen_columns + (c - 1)) * 2 + 1]];
    }

    void cell(const std::uint8_t* cells, int r, int c) {
        const int offset = ((r - 1) * screen_columns + (c - 1)) * 2;
        if (pen.row != r || pen.column != c) append_move(out, pen, r, c);
        const std::uint8_t a = attribute_at(cells, r, c);
        if (a != pen.attribute) {
            out += attribute_change(pen.attribute, a, colours);
            pen.attribute = a;
        }
        append_utf8(out, cp437_to_unicode(cells[offset]));
        pen.row = r;
        pen.column = c + 1;
        // Autowrap off: the cursor stays on column 80, with a wrap pending on some terminals.
        if (pen.column > screen_columns) pen.column = 0;
    }
};

} // namespace

std::string attribute_sgr(std::uint8_t a, colour_mode mode) {
    // From scratch: bold and blink of the cell before go.
    std::string s = "\x1b[0";
    append_parts(s, nullptr, look_of(a, mode), mode);
    return s + "m";
}

std::string attribute_change(int from, std::uint8_t to, colour_mode mode) {
    if (from < 0) return attribute_sgr(to, mode);
    const look was = look_of(static_cast<std::uint8_t>(from), mode);
    const look now = look_of(to, mode);
    // Switching one attribute off takes a reset (SGR 22, 24, 25, 27 are not on every terminal).
    if ((was.bold && !now.bold) || (was.underline && !now.underline) || (was.blink && !now.blink) ||
        (was.reverse && !now.reverse))
        return attribute_sgr(to, mode);
    std::string s = "\x1b[";
    append_parts(s, &was, now, mode);
    if (s.size() == 2) return {};
    return s + "m";
}

std::string frame_update(const terminal_frame* previous, const terminal_frame& next,
                         const writer_options& options) {
    terminal_pen pen;
    if (previous != nullptr && previous->cursor.visible &&
        !cursor_hidden_by_shape(previous->cursor.shape)) {
        pen.row = cursor_row(previous->cursor);
        pen.column = cursor_column(previous->cursor);
    }
    return frame_update(previous, next, options, pen);
}

std::string frame_update(const terminal_frame* previous, const terminal_frame& next,
                         const writer_options& options, terminal_pen& pen) {
    std::string out;
    emitter e{out, options.colours, options.sent, pen};
    bool was_visible = previous != nullptr && previous->cursor.visible &&
                       !cursor_hidden_by_shape(previous->cursor.shape);
    if (previous == nullptr) {
        out += "\x1b[?25l\x1b[0m\x1b[2J";
        pen = terminal_pen{}; // SGR 0 is no attribute of the screen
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
                    if (last_sent > 0 && c - last_sent - 1 <= bridge_cells && pen.row == r &&
                        pen.column == last_sent + 1) {
                        bool same = true;
                        for (int g = last_sent + 1; g < c; ++g)
                            same = same && e.attribute_at(next.cells, r, g) == pen.attribute;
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
        const int row = cursor_row(cur), column = cursor_column(cur);
        if (pen.row != row || pen.column != column) append_move(out, pen, row, column);
        pen.row = row;
        pen.column = column;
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
