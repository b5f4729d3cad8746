// The rows of " Options 1 " and " Options 2 " of the Extract family: Delete,
// Extract and Xtract.
#include "compose/command_options.h"
#include "compose/switch_prompts.h"

namespace {

using ra = row_action;

// Prompt buffer numbers of one menu; the two date rows share one.
constexpr int size_buffer = 0, password_buffer = 1, date_buffer = 2, exclusion_buffer = 3,
              new_name_buffer = 4;
constexpr int list_buffer = 0, comment_buffer = 1;

const switch_row options_1_rows[] = {
    {" Execute ARJ without further options", ra::run},
    {" More options", ra::more},
    {"Don't use ARJ_SW variable   (-+)", ra::fixed, " -+"},
    {"Disk-space check prior     (-jd)", ra::value, " -jd", size_prompt, {8, 10, 12}, size_buffer},
    {"Query on each file          (-q)", ra::fixed, " -q+"},
    {"Garble with password        (-g)",
     ra::password,
     "",
     password_prompt,
     {8, 10, 13},
     password_buffer},
    {"Indicator deleted           (-i)", ra::fixed, " -i"},
    {"Use bar-graph indicator    (-i1)", ra::fixed, " -i1"},
    {"Only files after...         (-o)", ra::value, " -o", date_prompt, {9, 10, 9}, date_buffer},
    {"Only files before...       (-ob)", ra::value, " -ob", date_prompt, {10, 10, 9}, date_buffer},
    {"Path matching               (-p)", ra::fixed, " -p"},
    {"Extract only path specified(-p1)", ra::fixed, " -p1"},
    {"Recurse subdirectories      (-r)", ra::fixed, " -r+"},
    {"Xclude files                (-x)",
     ra::archive_exclusion,
     "",
     exclusion_prompt,
     {15, 10, 13},
     exclusion_buffer,
     {15, 10}},
    {"Set ARJ time - newest file  (-s)", ra::fixed, " -s"},
    {"Keep old ARJ file time     (-s1)", ra::fixed, " -s1"},
    {"Same as -s for modifiers   (-s2)", ra::fixed, " -s2"},
    {"Display only filespecs     (-jl)", ra::fixed, " -jl+"},
    {"Change ext. file name      (-jw)",
     ra::value,
     " -jw",
     new_name_prompt,
     {10, 10, 13},
     new_name_buffer},
};

// Several rows append other texts than their namesakes of the Add family:
// " -f", " -n", " -u" without "+", " -jv+" with it.
const switch_row options_2_rows[] = {
    {" Execute ARJ without further options", ra::run},
    {" More options", ra::more},
    {"Freshen existing files      (-f)", ra::fixed, " -f"},
    {"List files to file          (-l)",
     ra::value,
     " -l",
     list_file_prompt,
     {10, 7, 64},
     list_buffer},
    {"New files only              (-n)", ra::fixed, " -n"},
    {"Update - new and newer      (-u)", ra::fixed, " -u"},
    {"Extract ARJ comment to file (-z)",
     ra::value,
     " -z",
     comment_file_prompt,
     {10, 7, 64},
     comment_buffer},
    {"Show ANSI comments         (-ja)", ra::fixed, " -ja+"},
    {"Use full path extraction   (-jf)", ra::fixed, " -jf"},
    {"Full path ext. w/o drive  (-jf1)", ra::fixed, " -jf1"},
    {"Recover broken files       (-jr)", ra::fixed, " -jr+"},
    {"Translate UNIX paths       (-ju)", ra::fixed, " -ju+"},
    {"Verbose display            (-jv)", ra::fixed, " -jv+"},
    {"Yes to queries              (-y)", ra::fixed, " -y+"},
    {"Yes to SELECTED queries   (-jy*)", ra::yes_query},
    {"Extract volume label       (-$?)", ra::volume, "", nullptr, {}, 0, {15, 10}},
    {"Disable switch character    (--)", ra::fixed, " --"},
};

const switch_menu_table options_1 = table_of(" Options 1 ", options_1_rows);
const switch_menu_table options_2 = table_of(" Options 2 ", options_2_rows);

} // namespace

std::string extract_options_1(std::size_t room) {
    return run_switch_menu(options_1, room);
}
std::string extract_options_2(std::size_t room) {
    return run_switch_menu(options_2, room);
}
