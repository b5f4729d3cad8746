/*
 * Asks whether to quit and, if the program is no longer in its starting drive and directory, where
 * to leave the user. The answer reaches the main loop through quit_requested, which stays unset on
 * a cancel at either menu, so the loop goes on.
 */
#include "app/quit_menu.h"

#include "platform/files/files.h"
#include "state/session_state.h"
#include "state/start_dir.h"
#include "ui/menu.h"

namespace {

const char* const quit_table[] = {" Quit? ", "No", "Yes", "", nullptr};
const char* const leave_where_table[] = {" Choose ", "Original load directory",
                                         "Current working directory",
                                         " Enter to exit, Esc to cancel ", nullptr};

constexpr int quit_yes = 2;
constexpr int leave_in_start_dir = 1, leave_in_current_dir = 2;

// The whole native path is compared: two directories that share their first
// 63 characters are still different places.
bool still_where_started() {
    // The drive is compared first; a difference there settles it without asking for the directory.
    return platform::current_drive() == session_state.start_drive &&
           platform::current_directory() == session_state.start_dir;
}

} // namespace

constinit const pull_down quit_pull_down{2, 65, quit_table};

sideways_move quit_menu() {
    const pull_down& menu = quit_pull_down;
    std::int16_t choice = 0;
    sideways_move moved = sideways_move::none;
    screen_save box = pick_menu(menu.row, menu.column, menu.table, choice, moved);
    close_screen(box);
    // Covers "No" and an untouched 0 alike; a Left or Right move is still handed back.
    if (choice != quit_yes) return moved;
    if (still_where_started()) {
        session_state.quit_requested = 1;
        return moved;
    }
    std::int16_t where = 0;
    screen_save popup = popup_menu(10, 24, leave_where_table, where);
    close_screen(popup);
    if (where == leave_in_start_dir) {
        // The directory is restored before the quit is requested.
        return_to_start_dir();
        session_state.quit_requested = 1;
    } else if (where == leave_in_current_dir) {
        session_state.quit_requested = 1;
    }
    return moved;
}
