// The Extract pull-down: delete, extract and extract with full paths.
#include "app/extract_menu.h"

#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/extract_target.h"
#include "app/menu_lines.h"
#include "app/run_command.h"
#include "app/typed_boxes.h"
#include "compose/option_chain.h"
#include "platform/files.h"
#include "state/session_state.h"

#include <string>

namespace {

struct extract_line {
    const char* text;
    const char* command;
    int path_row; // where the extract path box opens; 0: no target (delete)
    int path_column;
};

constexpr extract_line extract_lines[] = {
    {"Delete file(s) from archive", "d", 0, 0},
    {"Extract file(s)", "e", 5, 10},
    {"Xtract with full path", "x", 8, 7},
};
constexpr auto extract_table =
    menu_table_of(" Get file(s) from  archive ", extract_lines, pull_down_footer);
constexpr std::size_t extract_path_length = 64;

bool cancelled(const char* buffer) {
    return buffer[0] == cancel_mark;
}

// The names to act on: an archive browser cancel, or Esc in its typed box
// (which empties archive_name), is a cancel.
bool choose_names(char (&target)[list_field]) {
    choose_archived_files(target);
    return session_state.archive_name[0] != '\0' && !cancelled(target);
}

// file_list becomes the target directory and the names in aux_file_list.
bool choose_target(const extract_line& line) {
    session_state_t& s = session_state;
    if (!ask_box(line.path_row, line.path_column, extract_path_box, s.file_list,
                 extract_path_length))
        return false;
    const std::string target = extract_target(s.file_list, platform::current_directory());
    field_set(s.file_list, target.c_str());
    field_append(s.file_list, " ");
    field_append(s.file_list, s.aux_file_list);
    return true;
}

void carry_out(int choice) {
    session_state_t& s = session_state;
    const extract_line& line = extract_lines[choice - 1];
    choose_archive();
    if (s.archive_name[0] == '\0' || cancelled(s.archive_name)) return cancel_item();
    const bool deleting = line.path_row == 0;
    if (deleting) {
        if (!choose_names(s.file_list)) return cancel_item();
    } else {
        if (!choose_names(s.aux_file_list) || !choose_target(line)) return cancel_item();
    }
    const std::string switches = extract_option_chain();
    if (!switches.empty() && switches.back() == cancel_mark) return cancel_item();
    field_append(s.switch_text, switches.c_str());
    // The names as arj gets them; an empty list is every entry. The check has
    // told the user what it refused.
    const extract_form form =
        line.command[0] == 'e' ? extract_form::drop_paths : extract_form::full_paths;
    if (!deleting && !chooser_services_in_use().extract_entries_safe(
                         archive_argument(s.archive_name).c_str(), s.aux_file_list, form))
        return cancel_item();
    field_set(s.command_text, line.command);
}

} // namespace

constinit const pull_down extract_pull_down{2, 23, extract_table.data(), carry_out,
                                            run_gathered_command};
