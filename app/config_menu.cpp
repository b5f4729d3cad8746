#include "app/config_menu.h"

#include "app/menu_lines.h"
#include "state/session_state.h"
#include "ui/menu.h"

namespace {

const char* const config_table[] = {
    " Configure display ", "Colors",        "Line styles",      "Shadows",
    "Order of selection",  "Define editor", "Restore previous", "Write to file",
    pull_down_footer,      nullptr};

} // namespace

constinit const pull_down config_pull_down{2, 50, config_table, nullptr, nullptr};

sideways_move config_menu() {
    const pull_down& menu = config_pull_down;
    std::int16_t choice = 0;
    sideways_move moved = sideways_move::none;
    screen_save box = pick_menu(menu.row, menu.column, menu.table, choice, moved);
    close_screen(box);
    field_set(session_state.command_text, "%");
    return moved;
}
