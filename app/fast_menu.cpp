// The Fast pull-down: an archive chooser and a command letter, run with no
// switches and no file names.
#include "app/fast_menu.h"

#include "app/menu_lines.h"

namespace {

// "l -jp+" makes ARJ pause at each screenful.
constexpr pull_down_line fast_lines[] = {
    {.text = "Add (make) ARJ file with *.*",
     .command = "a",
     .archive = archive_source::chosen,
     .refuses_switch_archive = true,
     .dotfile_guard = true,
     .runner = line_runner::quick},
    // Into the current directory given as an absolute target: "e" with no
    // target hangs on a root ".top".
    {.text = "Extract *.* from ARJ file",
     .command = "e",
     .archive = archive_source::chosen,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .extracts = true,
     .checks_entries = true,
     .form = extract_form::drop_paths,
     .runner = line_runner::quick},
    {.text = "Freshen an ARJ file",
     .command = "f",
     .archive = archive_source::chosen,
     .refuses_switch_archive = true,
     .dotfile_guard = true,
     .runner = line_runner::quick},
    {.text = "List ARJ contents",
     .command = "l -jp+",
     .archive = archive_source::chosen,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .runner = line_runner::quick},
    {.text = "Update an ARJ file",
     .command = "u",
     .archive = archive_source::chosen,
     .refuses_switch_archive = true,
     .dotfile_guard = true,
     .runner = line_runner::quick},
};
constexpr auto fast_table = menu_table_of(" ARJ Fast Operations ", fast_lines, pull_down_footer);

} // namespace

constinit const pull_down fast_pull_down{2, 13, fast_table.data(), fast_lines};

sideways_move fast_menu() {
    return run_item_pull_down(fast_pull_down);
}
