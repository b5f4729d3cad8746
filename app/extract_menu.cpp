// The Extract pull-down: delete, extract and extract with full paths.
#include "app/extract_menu.h"

#include "app/menu_lines.h"

namespace {

// The extract path reaches arj as the first word of the file list.
constexpr pull_down_line extract_lines[] = {
    {.text = "Delete file(s) from archive",
     .command = "d",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .at_cursor = cursor_name::exact_entry,
     .switches = switch_menus::extract_family},
    {.text = "Extract file(s)",
     .command = "e",
     .archive = archive_source::chosen,
     .names = names_source::archive_targeted,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .at_cursor = cursor_name::exact_entry,
     .extracts = true,
     .checks_entries = true,
     .form = extract_form::drop_paths,
     .switches = switch_menus::extract_family,
     .target_row = 5,
     .target_column = 10},
    {.text = "Xtract with full path",
     .command = "x",
     .archive = archive_source::chosen,
     .names = names_source::archive_targeted,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .at_cursor = cursor_name::exact_entry,
     .extracts = true,
     .checks_entries = true,
     .form = extract_form::found_paths, // plain x hangs on a root ".top"
     .switches = switch_menus::extract_family,
     .target_row = 8,
     .target_column = 7},
};
constexpr auto extract_table =
    menu_table_of(" Get file(s) from  archive ", extract_lines, pull_down_footer);

} // namespace

constinit const pull_down extract_pull_down{2, 23, extract_table.data(), extract_lines};
