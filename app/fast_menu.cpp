// The Fast pull-down: an archive chooser and a command letter, run with no
// switches and no file names.
#include "app/fast_menu.h"

#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/menu_lines.h"
#include "state/session_state.h"

namespace {

struct fast_line {
    const char* text;
    const char* command;
};

// "l -jp+" makes ARJ pause at each screenful.
constexpr fast_line fast_lines[] = {
    {"Add (make) ARJ file with *.*", "a"}, {"Extract *.* from ARJ file", "e"},
    {"Freshen an ARJ file", "f"},          {"List ARJ contents", "l -jp+"},
    {"Update an ARJ file", "u"},
};
constexpr auto fast_table = menu_table_of(" ARJ Fast Operations ", fast_lines, pull_down_footer);

void carry_out(int choice) {
    session_state_t& s = session_state;
    choose_archive();
    if (s.archive_name[0] == '\0' || s.archive_name[0] == cancel_mark) {
        cancel_item();
        return;
    }
    field_set(s.command_text, fast_lines[choice - 1].command);
}

void run_quick() {
    chooser_services_in_use().run_arj_quick(session_state.command_text,
                                            archive_argument(session_state.archive_name).c_str());
}

} // namespace

constinit const pull_down fast_pull_down{2, 13, fast_table.data(), carry_out, run_quick};

sideways_move fast_menu() {
    return run_item_pull_down(fast_pull_down);
}
