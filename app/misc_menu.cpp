// The Misc pull-down: backup, comments, join, rename, order, paths, test, scan.
#include "app/misc_menu.h"

#include "app/companion_items.h"
#include "app/menu_lines.h"
#include "app/misc_items.h"
#include "exec/workflows.h"

namespace {

// Backup and Join set action_gathers, so their actions call for the row's steps themselves;
// Comment and Order do not, so their archive is gathered before the action gets its turn. Having
// an action does not decide who runs the command: Comment and Join keep the default
// line_runner::command, while Backup, Order and the virus check run their own work through
// line_runner::action. Order and the virus check carry no command word because a companion does
// the job. Only Test and the virus check read the archive through, hence their volume_switch.
constexpr pull_down_line misc_lines[] = {
    {.text = "Backup disk w/ARJ",
     .command = "a",
     .archive = archive_source::typed,
     .names = names_source::typed,
     .refuses_switch_archive = true,
     .dotfile_guard = true,
     .switches = switch_menus::add_family,
     .runner = line_runner::action,
     .action = backup_item,
     .action_gathers = true},
    {.text = "Comment ARJ files",
     .command = "c",
     .archive = archive_source::chosen,
     .refuses_switch_archive = true,
     .action = comment_item},
    {.text = "Join two or more ARJ files",
     .command = "j",
     .archive = archive_source::chosen,
     .names = names_source::disk_archives,
     .refuses_switch_archive = true,
     .join_guard = true,
     .switches = switch_menus::join,
     .action = join_item,
     .action_gathers = true},
    {.text = "Name change a file in archive",
     .command = "n",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .at_cursor = cursor_name::exact_entry,
     .switches = switch_menus::rename},
    {.text = "Order files in archive",
     .archive = archive_source::chosen,
     .refuses_switch_archive = true,
     .runner = line_runner::action,
     .action = order_item,
     .companion = "ARJSORT.COM"},
    {.text = "Remove paths from filenames",
     .command = "r",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .at_cursor = cursor_name::exact_entry,
     .switches = switch_menus::rename},
    {.text = "Test integrity of archive",
     .command = "t",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .at_cursor = cursor_name::exact_entry,
     .switches = switch_menus::list},
    // Every entry is extracted for the scan.
    {.text = "Virus check with SCAN.EXE",
     .archive = archive_source::browsed,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .extracts = true,
     .checks_entries = true,
     .form = scan_extract_form,
     .runner = line_runner::action,
     .action = scan_item,
     .companion = "SCAN.EXE"},
};
// Eight rows make eleven entries: the title at 0, the texts at 1 to 8, the footer at 9 and null at
// 10, so entry n shows row n - 1.
constexpr auto misc_table = menu_table_of(" Misc ARJ commands ", misc_lines, pull_down_footer);

} // namespace

// Points at both the table and the rows it was built from, which keeps the shown text and the
// behaviour in step.
constinit const pull_down misc_pull_down{2, 44, misc_table.data(), misc_lines};
