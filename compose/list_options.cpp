// The rows of the " Options " menu of listing, viewing, printing, testing and
// editing from an archive.
#include "compose/command_options.h"
#include "compose/switch_prompts.h"

namespace {

using ra = row_action;

// Prompt buffer numbers; the two date rows share one.
constexpr int exclusion_buffer = 0, password_buffer = 1, list_buffer = 2, date_buffer = 3;

// " -p+" and " -s+" carry a "+" that their namesakes elsewhere lack.
const switch_row rows[] = {
    {" Execute ARJ without further options", ra::run},
    {"Don't use ARJ_SW variable   (-+)", ra::fixed, " -+"},
    {"Xclude files                (-x)",
     ra::typed_exclusion,
     "",
     exclusion_prompt,
     {11, 10, 13},
     exclusion_buffer},
    {"Pause when screen full     (-jp)", ra::fixed, " -jp+"},
    {"Garble with password        (-g)",
     ra::password,
     "",
     password_prompt,
     {8, 10, 13},
     password_buffer},
    {"Indicator deleted           (-i)", ra::fixed, " -i"},
    {"Use bar-graph indicator    (-i1)", ra::fixed, " -i1"},
    {"List files to file          (-l)",
     ra::value,
     " -l",
     list_file_prompt,
     {10, 7, 64},
     list_buffer},
    {"Only files after...         (-o)", ra::value, " -o", date_prompt, {12, 10, 9}, date_buffer},
    {"Only files before...       (-ob)", ra::value, " -ob", date_prompt, {13, 10, 9}, date_buffer},
    {"Path matching               (-p)", ra::fixed, " -p+"},
    {"Set ARJ time - newest file  (-s)", ra::fixed, " -s+"},
    {"Show ANSI comments         (-ja)", ra::fixed, " -ja+"},
    {"Display only filespecs     (-jl)", ra::fixed, " -jl+"},
    {"Translate UNIX paths       (-ju)", ra::fixed, " -ju+"},
};

const switch_menu_table menu = table_of(" Options ", rows);

} // namespace

std::string list_options(std::size_t room) {
    return run_switch_menu(menu, room);
}
