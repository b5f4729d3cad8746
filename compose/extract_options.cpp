// The rows of " Options 1 " and " Options 2 " of the Extract family: Delete,
// Extract and Xtract.
#include "compose/command_options.h"
#include "compose/switch_prompts.h"

namespace {

using ra = row_action;

// Prompt buffer numbers of one menu; the two date rows share one.
constexpr int size_buffer = 0, password_buffer = 1, date_buffer = 2, exclusion_buffer = 3,
              new_name_buffer = 4;
// Numbering starts again at 0 because these belong to the second menu; sharing 0 and 1 with the
// size and password prompts is no clash, as buffer numbers count within one menu.
constexpr int list_buffer = 0, comment_buffer = 1;

// The caption is only what the user sees; the text after the action is what reaches the command,
// and the two can differ: the "(-q)" row appends " -q+" and the "(-r)" row " -r+". Change the
// text, not the caption, to alter the command. The last number of each field is the width of the
// answer, so a date gets 9 columns and a password 13. Both date rows name the same buffer and
// therefore hold one date between them, not two.
const switch_row options_1_rows[] = {
    {" Execute ARJ without further options", ra::run},
    {" More options", ra::more},
    {"Don't use ARJ_SW variable   (-+)", ra::fixed, " -+"},
    {.caption = "Disk-space check prior     (-jd)",
     .action = ra::value,
     .text = " -jd",
     .prompt = size_prompt,
     .field = {8, 10, 12},
     .buffer = size_buffer},
    {"Query on each file          (-q)", ra::fixed, " -q+"},
    {.caption = "Garble with password        (-g)",
     .action = ra::password,
     .prompt = password_prompt,
     .field = {8, 10, 13},
     .buffer = password_buffer},
    {"Indicator deleted           (-i)", ra::fixed, " -i"},
    {"Use bar-graph indicator    (-i1)", ra::fixed, " -i1"},
    {.caption = "Only files after...         (-o)",
     .action = ra::value,
     .text = " -o",
     .prompt = date_prompt,
     .field = {9, 10, 9},
     .buffer = date_buffer},
    {.caption = "Only files before...       (-ob)",
     .action = ra::value,
     .text = " -ob",
     .prompt = date_prompt,
     .field = {10, 10, 9},
     .buffer = date_buffer},
    {"Path matching               (-p)", ra::fixed, " -p"},
    {"Extract only path specified(-p1)", ra::fixed, " -p1"},
    {"Recurse subdirectories      (-r)", ra::fixed, " -r+"},
    {.caption = "Xclude files                (-x)",
     .action = ra::archive_exclusion,
     .prompt = exclusion_prompt,
     .field = {15, 10, 13},
     .buffer = exclusion_buffer,
     .sub_menu = {15, 10}},
    {"Set ARJ time - newest file  (-s)", ra::fixed, " -s"},
    {"Keep old ARJ file time     (-s1)", ra::fixed, " -s1"},
    {"Same as -s for modifiers   (-s2)", ra::fixed, " -s2"},
    {"Display only filespecs     (-jl)", ra::fixed, " -jl+"},
    {.caption = "Change ext. file name      (-jw)",
     .action = ra::value,
     .text = " -jw",
     .prompt = new_name_prompt,
     .field = {10, 10, 13},
     .buffer = new_name_buffer},
};

// Several rows append other texts than their namesakes of the Add family:
// " -f", " -n", " -u" without "+", " -jv+" with it.
const switch_row options_2_rows[] = {
    {" Execute ARJ without further options", ra::run},
    {" More options", ra::more},
    {"Freshen existing files      (-f)", ra::fixed, " -f"},
    {.caption = "List files to file          (-l)",
     .action = ra::value,
     .text = " -l",
     .prompt = list_file_prompt,
     .field = {10, 7, 64},
     .buffer = list_buffer},
    {"New files only              (-n)", ra::fixed, " -n"},
    {"Update - new and newer      (-u)", ra::fixed, " -u"},
    {.caption = "Extract ARJ comment to file (-z)",
     .action = ra::value,
     .text = " -z",
     .prompt = comment_file_prompt,
     .field = {10, 7, 64},
     .buffer = comment_buffer},
    {"Show ANSI comments         (-ja)", ra::fixed, " -ja+"},
    {"Use full path extraction   (-jf)", ra::fixed, " -jf"},
    {"Full path ext. w/o drive  (-jf1)", ra::fixed, " -jf1"},
    {"Recover broken files       (-jr)", ra::fixed, " -jr+"},
    {"Translate UNIX paths       (-ju)", ra::fixed, " -ju+"},
    {"Verbose display            (-jv)", ra::fixed, " -jv+"},
    {"Yes to queries              (-y)", ra::fixed, " -y+"},
    {"Yes to SELECTED queries   (-jy*)", ra::yes_query},
    {.caption = "Extract volume label       (-$?)",
     .action = ra::volume,
     .prompt = nullptr,
     .field = {},
     .buffer = 0,
     .sub_menu = {15, 10}},
    {"Disable switch character    (--)", ra::fixed, " --"},
};

// The row count comes from the array itself, so rows can be added or removed without adjusting a
// number here, unlike the archive comment menu, which states its count by hand.
const switch_menu_table options_1 = table_of(" Options 1 ", options_1_rows);
// Its " More options" row leads back to the first menu, because extract_option_chain starts over
// after its last member.
const switch_menu_table options_2 = table_of(" Options 2 ", options_2_rows);

} // namespace

// Returns this visit's switches only; option_chain joins them to those of earlier visits. A text
// without an end mark sends the chain on to extract_options_2, a run_mark ends it with the mark
// removed, and a cancel_mark ends it with the mark kept.
std::string extract_options_1(std::size_t room) {
    return run_switch_menu(options_1, room);
}
// The room passed here is already reduced by what the first menu returned. With 20 of the 127
// characters of switch_text in use, the chain starts with 107; if the first menu yields 12
// characters, this one gets 95. On a second round the room shrinks again, so the joined text still
// fits.
std::string extract_options_2(std::size_t room) {
    return run_switch_menu(options_2, room);
}
