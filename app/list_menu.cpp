// The List pull-down: short and verbose listings.
#include "app/list_menu.h"

#include "app/cancel_item.h"
#include "app/choosers.h"
#include "app/menu_lines.h"
#include "app/run_command.h"
#include "app/typed_boxes.h"
#include "compose/command_options.h"
#include "compose/option_chain.h"
#include "state/session_state.h"

#include <string>

namespace {

struct list_line {
    const char* text;
    const char* command;
};

constexpr list_line list_lines[] = {
    {"List files names to screen", "l"},
    {"Verbosely list files", "v"},
};
constexpr auto list_table = menu_table_of(" List files in archive ", list_lines, pull_down_footer);

void carry_out(int choice) {
    session_state_t& s = session_state;
    choose_archive();
    if (s.archive_name[0] == '\0' || s.archive_name[0] == cancel_mark) return cancel_item();
    if (!ask_box(8, 7, include_list_box, s.file_list, 64)) return cancel_item();
    const std::string switches = run_option_menu(list_options);
    if (!switches.empty() && switches.back() == cancel_mark) return cancel_item();
    field_append(s.switch_text, switches.c_str());
    field_set(s.command_text, list_lines[choice - 1].command);
}

} // namespace

constinit const pull_down list_pull_down{2, 32, list_table.data(), carry_out, run_gathered_command};
