// The rows of the " Options " menus of commenting archives and the files in
// them.
#include "compose/command_options.h"
#include "compose/switch_prompts.h"

namespace {

using ra = row_action;

constexpr int exclusion_buffer = 0;

// The menu of file comments; the menu of archive comments has its first six rows.
const switch_row rows[] = {
    {" Execute ARJ without further options", ra::run},
    {"Don't use ARJ_SW variable   (-+)", ra::fixed, " -+"},
    {"Keep ARJ file backup        (-k)", ra::fixed, " -k"},
    {"Recurse subdirectories      (-r)", ra::fixed, " -r"},
    {"Set ARJ time - newest file  (-s)", ra::fixed, " -s"},
    {"Keep old ARJ file time     (-s1)", ra::fixed, " -s1"},
    {.caption = "Xclude files from comment   (-x)",
     .action = ra::archive_exclusion,
     .prompt = exclusion_prompt,
     .field = {15, 10, 13},
     .buffer = exclusion_buffer,
     .sub_menu = {13, 10},
     .wildcard = "*.*",
     .fresh_entry = true},
};
constexpr std::size_t archive_comment_rows = 6;

const switch_menu_table comment_menu = {" Options ", rows, archive_comment_rows};
const switch_menu_table file_comment_menu = table_of(" Options ", rows);

} // namespace

std::string comment_options(std::size_t room) {
    return run_switch_menu(comment_menu, room);
}
std::string file_comment_options(std::size_t room) {
    return run_switch_menu(file_comment_menu, room);
}
