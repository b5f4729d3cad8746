// The List pull-down: short and verbose listings.
#include "app/list_menu.h"

#include "app/menu_lines.h"

namespace {

// Neither row names a runner, so both take the default line_runner::command; they differ only in
// text and command word.
constexpr pull_down_line list_lines[] = {
    {.text = "List files names to screen",
     .command = "l",
     .archive = archive_source::chosen,
     .names = names_source::typed,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .switches = switch_menus::list},
    {.text = "Verbosely list files",
     .command = "v",
     .archive = archive_source::chosen,
     .names = names_source::typed,
     .refuses_switch_archive = true,
     .volume_switch = true,
     .switches = switch_menus::list},
};
// Two rows give five entries: title, two texts, footer and the closing null.
constexpr auto list_table = menu_table_of(" List files in archive ", list_lines, pull_down_footer);

} // namespace

// Constant-initialised, so it is complete before code elsewhere can read it.
constinit const pull_down list_pull_down{2, 32, list_table.data(), list_lines};
