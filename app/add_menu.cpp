// The Add pull-down: archive, files, then the Add switch menus; ARJ runs with
// all four texts.
#include "app/add_menu.h"

#include "app/menu_lines.h"

namespace {

// Freshen is the row that differs: its names come from inside the archive, and one taken at the
// cursor selects that exact entry. The designated initialisers must follow the member order of
// pull_down_line.
constexpr pull_down_line add_lines[] = {
    {.text = "Add",
     .command = "a",
     .archive = archive_source::chosen,
     .names = names_source::disk,
     .refuses_switch_archive = true,
     .dotfile_guard = true,
     .switches = switch_menus::add_family},
    {.text = "Freshen archive",
     .command = "f",
     .archive = archive_source::chosen,
     .names = names_source::archive,
     .refuses_switch_archive = true,
     .at_cursor = cursor_name::exact_entry,
     .dotfile_guard = true,
     .switches = switch_menus::add_family},
    {.text = "Move files to archive",
     .command = "m",
     .archive = archive_source::chosen,
     .names = names_source::disk,
     .refuses_switch_archive = true,
     .dotfile_guard = true,
     .switches = switch_menus::add_family},
    {.text = "Update archive",
     .command = "u",
     .archive = archive_source::chosen,
     .names = names_source::disk,
     .refuses_switch_archive = true,
     .dotfile_guard = true,
     .switches = switch_menus::add_family},
};
// Made from add_lines, so the menu texts and the row settings come from one array.
constexpr auto add_table = menu_table_of(" Create/Add/Update archive", add_lines, pull_down_footer);

} // namespace

// constinit rejects any initialiser that would have to run at start-up, so the object does not
// depend on the initialisation order between files.
constinit const pull_down add_pull_down{2, 18, add_table.data(), add_lines};

sideways_move add_menu() {
    return run_item_pull_down(add_pull_down);
}
