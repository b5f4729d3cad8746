// The Shell pull-down: conversion, editing inside an archive, the DOS shell.
#include "app/shell_menu.h"

#include "app/companion_items.h"
#include "app/menu_lines.h"
#include "app/run_command.h"
#include "exec/dos_shell.h"
#include "state/session_state.h"

namespace {

const char* const shell_table[] = {" DOS Shell commands ",
                                   "Convert files with REARJ.EXE",
                                   "Edit file(s) from an archive",
                                   "Shell to DOS",
                                   pull_down_footer,
                                   nullptr};

constexpr int convert_files = 1;
constexpr int edit_files = 2;
constexpr int shell_to_dos = 3;

// In the Shell pull-down the archive name is emptied after every line.
void shell_item_action(int choice) {
    if (choice == convert_files) convert_item();
    if (choice == edit_files) edit_item();
    if (choice == shell_to_dos) {
        dos_shell();
        field_set(session_state.command_text, "%");
    }
    session_state.archive_name[0] = '\0';
}

} // namespace

constinit const pull_down shell_pull_down{2, 47, shell_table, shell_item_action,
                                          run_gathered_command};
