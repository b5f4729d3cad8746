// One pass of a pull-down: choose, gather, close, then run, leave or show again.
#include "app/item_pull_down.h"

#include "state/session_state.h"
#include "platform/files.h"

#include <cstdint>
#include <cstring>

void run_item_pull_down(int row, int column, menu_table table, void (*carry_out)(int choice),
                        void (*run)()) {
    session_state_t& s = session_state;
    std::int16_t choice = 0; // kept while the pull-down opens again
    for (;;) {
        screen_save box = pick_menu(row, column, table, choice);
        if (choice == 0) {
            field_set(s.command_text, "%");
        } else {
            // Nothing of this item is in the temporary directory yet, so one
            // removed from outside can be replaced here.
            platform::prepare_temp_dir();
            carry_out(choice);
        }
        close_screen(box);
        if (s.command_text[0] == '\0') {
            s.archive_name[0] = '\0';
            continue;
        }
        if (std::strcmp(s.command_text, "%") == 0) return;
        run();
        return;
    }
}
