// The Add pull-down: archive, files, then the Add switch menus; ARJ runs with
// all four texts.
#include "app/add_menu.h"

#include "app/cancel_item.h"
#include "app/choosers.h"
#include "app/menu_lines.h"
#include "app/run_command.h"
#include "compose/option_chain.h"
#include "state/session_state.h"

#include <string>

namespace {

// Where a line takes its files from: the disk, or the archive's own names.
enum class files_from { disk, archive };

struct add_line {
    const char* text;
    const char* command;
    files_from files;
};

constexpr add_line add_lines[] = {
    {"Add", "a", files_from::disk},
    {"Freshen archive", "f", files_from::archive},
    {"Move files to archive", "m", files_from::disk},
    {"Update archive", "u", files_from::disk},
};
constexpr auto add_table = menu_table_of(" Create/Add/Update archive", add_lines, pull_down_footer);

bool cancelled(const char* buffer) {
    return buffer[0] == cancel_mark;
}

void carry_out(int choice) {
    session_state_t& s = session_state;
    const add_line& line = add_lines[choice - 1];
    choose_archive();
    if (s.archive_name[0] == '\0' || cancelled(s.archive_name)) return cancel_item();
    if (line.files == files_from::archive) {
        choose_archived_files(s.file_list);
        if (s.archive_name[0] == '\0' || cancelled(s.file_list)) return cancel_item();
    } else {
        choose_disk_files();
        if (cancelled(s.file_list)) return cancel_item();
    }
    std::string switches = add_option_chain();
    if (!switches.empty() && switches.back() == cancel_mark) return cancel_item();
    field_append(s.switch_text, switches.c_str());
    field_set(s.command_text, line.command);
}

} // namespace

constinit const pull_down add_pull_down{2, 18, add_table.data(), carry_out, run_gathered_command};

sideways_move add_menu() {
    return run_item_pull_down(add_pull_down);
}
