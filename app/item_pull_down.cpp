// One pass of a pull-down: choose, gather, close, then run, leave or show again.
#include "app/item_pull_down.h"

#include "app/line_gatherer.h"
#include "platform/files/files.h"
#include "state/session_state.h"

#include <cstdint>

sideways_move run_item_pull_down(const pull_down& menu) {
    session_state_t& s = session_state;
    std::int16_t choice = 0; // kept while the pull-down opens again
    for (;;) {
        sideways_move moved = sideways_move::none;
        screen_save box = pick_menu(menu.row, menu.column, menu.table, choice, moved);
        const bool chosen = choice > 0 && static_cast<std::size_t>(choice) <= menu.lines.size();
        if (!chosen) {
            leave_pull_down();
        } else {
            // Nothing of this item is in the temporary directory yet, so one
            // removed from outside can be replaced here.
            platform::prepare_temp_dir();
            carry_out_line(menu.lines[choice - 1]);
            if (menu.forgets_archive) s.archive_name[0] = '\0';
        }
        close_screen(box);
        if (s.command_text[0] == '\0') {
            s.archive_name[0] = '\0';
            continue;
        }
        if (!pull_down_left()) run_line(menu.lines[choice - 1]);
        return moved;
    }
}
