/*
 * Sets up five pull-downs on row 2, each joining a text table to one function for the chosen line
 * and one that runs the command. The two functions share no arguments: what they exchange lies in
 * session_state, where run_command picks up the command, switches, archive name and file list. Of
 * all the lines, only the Shell pull-down's third does work of its own here, opening a DOS shell.
 */
#include "app/pull_downs.h"

#include "app/menu_lines.h"
#include "exec/dos_shell.h"
#include "exec/runners.h"
#include "state/session_state.h"

namespace {

// Each table is the title, the line texts, the footer and a null that ends it, so a line's number
// is its index in the table.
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

// Counted from 1 because the title takes index 0: shell_table[3] is "Shell to DOS". It has to
// follow if the lines are reordered.
constexpr int shell_to_dos = 3;

// Lines whose commands are not gathered here leave command_text empty, so the
// pull-down simply opens again on them.
void no_command(int) {}

// In the Shell pull-down the archive name is emptied after every line.
void shell_item_action(int choice) {
    // Choices 1 and 2 skip this block and leave command_text untouched.
    if (choice == shell_to_dos) {
        dos_shell();
        // "%" stands for a line that has already done its work, so command_text is not left empty
        // as after a cancel.
        field_set(session_state.command_text, "%");
    }
    session_state.archive_name[0] = '\0';
}

// Reads the fields when it is called, so they have to be filled by then; the order is command,
// switches, archive, names.
void run_command() {
    const session_state_t& s = session_state;
    run_arj_command(s.command_text, s.switch_text, s.archive_name, s.file_list);
}

} // namespace

constinit const pull_down extract_pull_down{2, 23, extract_table, no_command, run_command};
constinit const pull_down list_pull_down{2, 32, list_table, no_command, run_command};
constinit const pull_down read_pull_down{2, 38, read_table, no_command, run_command};
constinit const pull_down misc_pull_down{2, 44, misc_table, no_command, run_command};
// The one pull-down here with an action of its own; the other four share no_command.
constinit const pull_down shell_pull_down{2, 47, shell_table, shell_item_action, run_command};
