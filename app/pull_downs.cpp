#include "app/pull_downs.h"

#include "app/item_pull_down.h"
#include "state/session_state.h"
#include "exec/dos_shell.h"
#include "exec/runners.h"

namespace {

constexpr const char* pull_down_footer = " Up Dn Ltr Enter Esc ";

const char* const extract_table[] = {" Get file(s) from  archive ",
                                     "Delete file(s) from archive",
                                     "Extract file(s)",
                                     "Xtract with full path",
                                     pull_down_footer,
                                     nullptr};
const char* const list_table[] = {" List files in archive ", "List files names to screen",
                                  "Verbosely list files", pull_down_footer, nullptr};
const char* const read_table[] = {" View a file ",
                                  "Read a file with LIST.COM",
                                  "Print to standard output",
                                  "Sample files to screen (pause)",
                                  "Where in archive is...",
                                  pull_down_footer,
                                  nullptr};
const char* const misc_table[] = {" Misc ARJ commands ",
                                  "Backup disk w/ARJ",
                                  "Comment ARJ files",
                                  "Join two or more ARJ files",
                                  "Name change a file in archive",
                                  "Order files in archive",
                                  "Remove paths from filenames",
                                  "Test integrity of archive",
                                  "Virus check with SCAN.EXE",
                                  pull_down_footer,
                                  nullptr};
const char* const shell_table[] = {" DOS Shell commands ",
                                   "Convert files with REARJ.EXE",
                                   "Edit file(s) from an archive",
                                   "Shell to DOS",
                                   pull_down_footer,
                                   nullptr};

const pull_down extract_menu{2, 23, extract_table};
const pull_down list_menu{2, 32, list_table};
const pull_down read_menu{2, 38, read_table};
const pull_down misc_menu{2, 44, misc_table};
const pull_down shell_menu{2, 47, shell_table};

constexpr int shell_to_dos = 3;

// Lines whose commands are not gathered here leave command_text empty, so the
// pull-down simply opens again on them.
void no_command(int) {}

// In the Shell pull-down the archive name is emptied after every line.
void shell_item_action(int choice) {
    if (choice == shell_to_dos) {
        dos_shell();
        field_set(session_state.command_text, "%");
    }
    session_state.archive_name[0] = '\0';
}

void run_command() {
    const session_state_t& s = session_state;
    run_arj_command(s.command_text, s.switch_text, s.archive_name, s.file_list);
}

} // namespace

const pull_down& pull_down_of(int item) {
    switch (item) {
    case extract_item:
        return extract_menu;
    case list_item:
        return list_menu;
    case read_item:
        return read_menu;
    case misc_item:
        return misc_menu;
    default:
        return shell_menu;
    }
}

void open_pull_down(int item) {
    const pull_down& menu = pull_down_of(item);
    run_item_pull_down(menu.row, menu.column, menu.table,
                       item == shell_item ? shell_item_action : no_command, run_command);
}
