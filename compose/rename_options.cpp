// The rows of the " Options " menu of renaming files in an archive and
// removing their paths.
#include "compose/command_options.h"
#include "compose/switch_prompts.h"

namespace {

using ra = row_action;

// Prompt buffer numbers; the two date rows share one.
constexpr int date_buffer = 0, exclusion_buffer = 1, comment_buffer = 2;

const switch_row rows[] = {
    {" Execute ARJ without further options", ra::run},
    {"Don't use ARJ_SW variable   (-+)", ra::fixed, " -+"},
    {"Keep ARJ file backup        (-k)", ra::fixed, " -k"},
    {"Only files after...         (-o)", ra::value, " -o", date_prompt, {12, 10, 13}, date_buffer},
    {"Only files before...       (-ob)", ra::value, " -ob", date_prompt, {13, 10, 13}, date_buffer},
    {"Recurse subdirectories      (-r)", ra::fixed, " -r"},
    {"Set ARJ time - newest file  (-s)", ra::fixed, " -s"},
    {"Keep old ARJ file time     (-s1)", ra::fixed, " -s1"},
    {"Xclude files from command   (-x)",
     ra::archive_exclusion,
     "",
     exclusion_prompt,
     {15, 10, 13},
     exclusion_buffer,
     {13, 10},
     "*.*",
     true},
    {"Add ARJ comment (file)      (-z)",
     ra::value,
     " -z",
     comment_file_prompt,
     {10, 7, 64},
     comment_buffer},
};

const switch_menu_table menu = table_of(" Options ", rows);

} // namespace

std::string rename_options(std::size_t room) {
    return run_switch_menu(menu, room);
}
