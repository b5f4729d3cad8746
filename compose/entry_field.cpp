// The one-line editor of every typed answer: a fixed-width field padded with
// blanks, overwrite or insert, ended by Enter, Tab or Esc.
#include "compose/entry_field.h"

#include "compose/entry_field_moves.h"

#include "platform/console/keyboard.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"
#include "state/session_state.h"

#include <cstring>
#include <string>

namespace {

constexpr std::uint16_t block_cursor = 0x0007;
constexpr std::uint16_t underline_cursor = 0x0607;

void show_field(const char* buffer, int width, bool masked, int row, int column) {
    const display_settings& d = session_state.display;
    platform::text_background(d.background_color);
    platform::text_color(d.choices_color);
    platform::text_goto(row, column);
    std::string shown(buffer, static_cast<std::size_t>(width));
    if (masked)
        for (char& ch : shown)
            if (ch != ' ') ch = '*';
    platform::text_write(shown);
}

// Deletes the character at the position: the rest moves left, the last column
// becomes a blank.
void delete_at(char* buffer, int width, int position) {
    for (int i = position; i < width - 1; ++i)
        buffer[i] = buffer[i + 1];
    if (width > 0) buffer[width - 1] = ' ';
}

// The buffer holds the mark alone; a field without columns has no room for it.
void set_mark(char* buffer, int width, char mark) {
    if (width < 1) return;
    buffer[0] = mark;
    buffer[1] = '\0';
}

} // namespace

int entry_field(char* buffer, bool masked) {
    const int width = static_cast<int>(std::strlen(buffer));
    const int row = platform::text_row(), column = platform::text_column();
    platform::key_flush(); // keys typed before the field was shown do not count
    int position = 0;
    bool inserting = false;

    for (;;) {
        show_field(buffer, width, masked, row, column);
        platform::text_goto(row, column + position);
        platform::cursor_shape(inserting ? underline_cursor : block_cursor);
        const key_code key = read_key();
        if (key == keys::enter) {
            for (int i = width - 1; i >= 0 && buffer[i] == ' '; --i)
                buffer[i] = '\0';
            platform::cursor_shape(underline_cursor);
            return keys::enter;
        }
        if (key == keys::tab || key == keys::esc) {
            set_mark(buffer, width, key == keys::tab ? tab_mark : cancel_mark);
            platform::cursor_shape(underline_cursor);
            return key;
        }
        switch (key) {
        case keys::backspace:
            if (position > 0) delete_at(buffer, width, --position);
            break;
        case keys::del:
            delete_at(buffer, width, position);
            break;
        case keys::home:
            position = 0;
            break;
        case keys::end:
            position = end_column(buffer, width);
            break;
        case keys::left:
            if (position > 0) --position;
            break;
        case keys::right:
            if (position < width) ++position;
            break;
        case keys::ctrl_left:
            position = previous_word_column(buffer, width, position);
            break;
        case keys::ctrl_right:
            position = next_word_column(buffer, width, position);
            break;
        case keys::ins:
            inserting = !inserting;
            break;
        default:
            if (key < 0x20 || key > 0xFE) {
                platform::bell();
                break;
            }
            if (position >= width) break; // one place past the last column
            if (inserting)
                for (int i = width - 1; i > position; --i)
                    buffer[i] = buffer[i - 1];
            buffer[position] = static_cast<char>(key);
            if (position < width - 1) ++position;
            break;
        }
        buffer[width] = '\0';
    }
}
