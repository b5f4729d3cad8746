// The Shell pull-down: conversion, editing inside an archive, the DOS shell.
#include "app/shell_menu.h"

#include "app/companion_items.h"
#include "app/menu_lines.h"
#include "exec/workflows.h"

namespace {

// The designators must keep the order in which pull_down_line declares its members. A member left
// out keeps its default, so the shell line, which sets no archive, names or switches, carries just
// a text, a runner, an action and a companion.
constexpr pull_down_line shell_lines[] = {
    {.text = "Convert files with REARJ.EXE",
     .archive = archive_source::convert_kinds,
     .refuses_switch_archive = true,
     .switches = switch_menus::rearj,
     .runner = line_runner::action,
     .action = convert_item,
     .companion = "REARJ.EXE"},
    {.text = "Edit file(s) from an archive",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .at_cursor = cursor_name::exact_entry,
     .extracts = true,
     .checks_entries = true,
     .form = edit_extract_form,
     .switches = switch_menus::list,
     .runner = line_runner::action,
     .action = edit_item,
     .companion = "EDIT.COM"},
    {.text = "Shell to DOS",
     .runner = line_runner::action,
     .action = shell_item,
     .companion = "COMMAND.COM"},
};
// Built from shell_lines itself, so a line added there also reaches the shown table. The pull-down
// is given both, and they must stay in step.
constexpr auto shell_table = menu_table_of(" DOS Shell commands ", shell_lines, pull_down_footer);

} // namespace

// In the Shell pull-down the archive name is emptied after every line.
constinit const pull_down shell_pull_down{2, 47, shell_table.data(), shell_lines, true};
