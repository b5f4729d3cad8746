// The Config pull-down: each line changes the display settings, takes the
// saved ones back or writes them. Every change shows in the next thing drawn.
#include "app/config_menu.h"

#include "app/config_colors.h"
#include "app/config_editor.h"
#include "app/config_file.h"
#include "app/display_setters.h"
#include "app/menu_lines.h"
#include "state/session_state.h"
#include "ui/fatal_error.h"
#include "ui/menu.h"

#include <cstdint>

namespace {

// One popup of one setting; store takes the chosen line (from 1).
struct setting_popup {
    int row;
    int column;
    menu_table table;
    void (*store)(int line);
};

const char* const outline_table[] = {" Box Outline ", "Single line", "Double line",
                                     "No lines",      " Select ",    nullptr};
const char* const shadow_table[] = {" Menu Shadow Control ", "Shadow off", "Shadow on", "",
                                    nullptr};
const char* const order_table[] = {" Choose ", "Archive first", "Command first", "", nullptr};
const char* const writing_table[] = {"", "Writing new KIVOTAL.CFG", "", nullptr};

// Line n is line style n, shadow n - 1, selection order n.
constexpr setting_popup outline_popup{
    5, 52, outline_table, [](int line) { set_line_style(static_cast<std::int16_t>(line)); }};
constexpr setting_popup shadow_popup{
    5, 52, shadow_table, [](int line) { set_shadow(static_cast<std::int16_t>(line - 1)); }};
constexpr setting_popup order_popup{
    5, 50, order_table, [](int line) { set_selection_order(static_cast<std::int16_t>(line)); }};

constexpr std::uint32_t from_now = 0xFFFFFFFFu;
constexpr std::uint32_t writing_ticks = 27; // about 1.5 seconds

// The popup is taken down as soon as a line is chosen; Esc stores nothing.
void choose_setting(const setting_popup& popup) {
    std::int16_t choice = 0;
    screen_save box = popup_menu(popup.row, popup.column, popup.table, choice);
    close_screen(box);
    if (choice >= 1) popup.store(choice);
}

enum class after { pull_down_again, back_to_bar };

after colors() {
    choose_colors();
    return after::pull_down_again;
}
after line_styles() {
    choose_setting(outline_popup);
    return after::pull_down_again;
}
after shadows() {
    choose_setting(shadow_popup);
    return after::pull_down_again;
}
after order_of_selection() {
    choose_setting(order_popup);
    return after::pull_down_again;
}
after define_editor() {
    ask_editor_name();
    return after::pull_down_again;
}

// Searched for again: the file may have been written or moved meanwhile.
// Without one the settings stay as they are.
after restore_previous() {
    find_config();
    if (session_state.config_path[0] != '\0') read_config(session_state.config_path);
    return after::back_to_bar;
}

// The file found by the last search, or KIVOTAL.CFG in the user's
// configuration directory when none was.
// A write that fails leaves the old file whole; the user is told.
after write_to_file() {
    screen_save notice = message_box(12, 25, writing_table);
    wait_ticks(from_now, writing_ticks);
    close_screen(notice);
    if (!write_config(session_state.config_path))
        fatal_error("Config: Can't write KIVOTAL.CFG", fatal_continue);
    return after::pull_down_again;
}

struct config_line {
    const char* text;
    after (*carry_out)();
};

constexpr config_line config_lines[] = {
    {"Colors", colors},
    {"Line styles", line_styles},
    {"Shadows", shadows},
    {"Order of selection", order_of_selection},
    {"Define editor", define_editor},
    {"Restore previous", restore_previous},
    {"Write to file", write_to_file},
};
constexpr auto config_table = menu_table_of(" Configure display ", config_lines, pull_down_footer);

} // namespace

constinit const pull_down config_pull_down{2, 50, config_table.data()};

sideways_move config_menu() {
    const pull_down& menu = config_pull_down;
    for (;;) {
        // Opened on its first line every time; its box stays up under the
        // popups and boxes of the line chosen.
        std::int16_t choice = 0;
        sideways_move moved = sideways_move::none;
        screen_save box = pick_menu(menu.row, menu.column, menu.table, choice, moved);
        const after next = choice == 0 ? after::back_to_bar : config_lines[choice - 1].carry_out();
        close_screen(box);
        if (next == after::back_to_bar) {
            leave_pull_down();
            return moved;
        }
    }
}
