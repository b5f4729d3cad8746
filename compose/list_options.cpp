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
    {.caption = "Xclude files                (-x)",
     .action = ra::typed_exclusion,
     .prompt = exclusion_prompt,
     .field = {11, 10, 13},
     .buffer = exclusion_buffer},
    {"Pause when screen full     (-jp)", ra::fixed, " -jp+"},
    {.caption = "Garble with password        (-g)",
     .action = ra::password,
     .prompt = password_prompt,
     .field = {8, 10, 13},
     .buffer = password_buffer},
    {"Indicator deleted           (-i)", ra::fixed, " -i"},
    {"Use bar-graph indicator    (-i1)", ra::fixed, " -i1"},
    {.caption = "List files to file          (-l)",
     .action = ra::value,
     .text = " -l",
     .prompt = list_file_prompt,
     .field = {10, 7, 64},
     .buffer = list_buffer},
    {.caption = "Only files after...         (-o)",
     .action = ra::value,
     .text = " -o",
     .prompt = date_prompt,
     .field = {12, 10, 9},
     .buffer = date_buffer},
    {.caption = "Only files before...       (-ob)",
     .action = ra::value,
     .text = " -ob",
     .prompt = date_prompt,
     .field = {13, 10, 9},
     .buffer = date_buffer},
    {"Path matching               (-p)", ra::fixed, " -p+"},
    {"Set ARJ time - newest file  (-s)", ra::fixed, " -s+"},
    {"Show ANSI comments         (-ja)", ra::fixed, " -ja+"},
    {"Display only filespecs     (-jl)", ra::fixed, " -jl+"},
    {"Translate UNIX paths       (-ju)", ra::fixed, " -ju+"},
};

// Five rows open a prompt but four buffers suffice, because "after" and "before" share the date
// buffer. A new prompting row needs a number of its own unless it is meant to share an answer in
// the same way.
const switch_menu_table menu = table_of(" Options ", rows);

} // namespace

// The room is what the command's switch text has left, not a fixed size. With 100 of 127
// characters used, run_option_menu passes 27. Should the menu be cancelled, the switches before
// the mark are cut to 26 so that the mark still fits; with no room at all, only the cancel text is
// returned.
std::string list_options(std::size_t room) {
    return run_switch_menu(menu, room);
}
