// The rows of " Options 1 ", " Options 2 " and " Options 3 " of the Add family.
#include "compose/add_options.h"

#include "compose/switch_prompts.h"

namespace {

using ra = row_action;

// Prompt buffer numbers of one menu.
constexpr int exclusion_buffer = 0, password_buffer = 1, list_buffer = 2, extensions_buffer = 3;
constexpr int date_buffer = 0, work_buffer = 1;
constexpr int comment_buffer = 0, huffman_buffer = 1, index_buffer = 2, restart_buffer = 3,
              position_buffer = 4;

const switch_row options_1_rows[] = {
    {" Execute ARJ without further options", ra::run},
    {" More options", ra::more},
    {"Don't use ARJ_SW variable   (-+)", ra::fixed, " -+"},
    {"Maximum compression        (-jm)", ra::fixed, " -jm"},
    {"Faster maximum compression(-jm1)", ra::fixed, " -jm1"},
    {"Type of file               (-t?)",
     ra::file_types,
     "",
     extensions_prompt,
     {15, 10, 24},
     extensions_buffer,
     {10, 10}},
    {"Xclude files                (-x)",
     ra::exclusion,
     "",
     exclusion_prompt,
     {11, 10, 13},
     exclusion_buffer,
     {10, 10},
     "*.*"},
    {"Delete added files - query  (-d)", ra::fixed, " -d+"},
    {"Exclude paths from names    (-e)", ra::fixed, " -e"},
    {"Exclude base from name     (-e1)", ra::fixed, " -e1"},
    {"Recurse subdirectories      (-r)", ra::fixed, " -r+"},
    {"Store archives             (-js)", ra::fixed, " -js+"},
    {"Garble with password        (-g)",
     ra::password,
     "",
     password_prompt,
     {10, 10, 13},
     password_buffer},
    {"List files to file          (-l)",
     ra::value,
     " -l",
     list_file_prompt,
     {11, 7, 64},
     list_buffer},
    {"Query on each file          (-q)", ra::fixed, " -q+"},
    {"Set ARJ time - newest file  (-s)", ra::fixed, " -s"},
    {"Keep old ARJ file time     (-s1)", ra::fixed, " -s1"},
    {"Same as -s for modifiers   (-s2)", ra::fixed, " -s2"},
    {"Yes to queries              (-y)", ra::fixed, " -y+"},
    {"Query before overwrite     (-jo)", ra::fixed, " -jo+"},
    {"Yes to SELECTED queries   (-jy*)", ra::yes_query},
};

// The two date rows share one buffer.
const switch_row options_2_rows[] = {
    {" Execute ARJ without further options", ra::run},
    {" More options", ra::more},
    {"Allow any file attributes    (-a)", ra::fixed, " -a"},
    {"Allow any file or directory (-a1)", ra::fixed, " -a1"},
    {"Backup changed files         (-b)", ra::fixed, " -b"},
    {"Backup and reset archive    (-b1)", ra::fixed, " -b1"},
    {"Reset archive only          (-b2)", ra::fixed, " -b2"},
    {"Skip time-check stamp        (-c)", ra::fixed, " -c+"},
    {"Indicator deleted            (-i)", ra::fixed, " -i"},
    {"Use bar-graph indicator     (-i1)", ra::fixed, " -i1"},
    {"Keep ARJ file backup         (-k)", ra::fixed, " -k+"},
    {"Method of compression       (-m?)", ra::method, "", nullptr, {}, 0, {15, 10}},
    {"New files only               (-n)", ra::fixed, " -n+"},
    {"Only files after...          (-o)", ra::value, " -o", date_prompt, {12, 10, 13}, date_buffer},
    {"Only files before...        (-ob)",
     ra::value,
     " -ob",
     date_prompt,
     {13, 10, 13},
     date_buffer},
    {"Path matching (full)         (-p)", ra::fixed, " -p"},
    {"Path matching (subdirs)     (-p1)", ra::fixed, " -p1"},
    {"Working directory is...      (-w)",
     ra::value,
     " -w",
     working_directory_prompt,
     {9, 7, 64},
     work_buffer},
    {"Make full-power SFX         (-je)", ra::fixed, " -je"},
    {"Make SFX-Jr                (-je1)", ra::fixed, " -je1"},
    {"Recover broken files        (-jr)", ra::fixed, " -jr+"},
};

const switch_row options_3_rows[] = {
    {" Execute ARJ without further options", ra::run},
    {" More options", ra::more},
    {"Freshen existing files       (-f)", ra::fixed, " -f+"},
    {"Update - new and newer       (-u)", ra::fixed, " -u+"},
    {"Supply archive comment file  (-z)",
     ra::value,
     " -z",
     comment_file_prompt,
     {10, 7, 64},
     comment_buffer},
    {"Show ANSI comments          (-ja)", ra::fixed, " -ja+"},
    {"Store full path             (-jf)", ra::fixed, " -jf"},
    {"Store full path minus drive(-jf1)", ra::fixed, " -jf1"},
    {"Set Huffman buffer size     (-jh)",
     ra::huffman,
     " -jh",
     huffman_prompt,
     {13, 10, 9},
     huffman_buffer},
    {"Create Index file           (-ji)",
     ra::value,
     " -ji",
     index_file_prompt,
     {14, 7, 64},
     index_buffer},
    {"Keep temp ARJ if error      (-jk)", ra::fixed, " -jk+"},
    {"Display only filespecs      (-jl)", ra::fixed, " -jl+"},
    {"Restart at filename         (-jn)",
     ra::value,
     " -jn",
     restart_name_prompt,
     {16, 7, 64},
     restart_buffer},
    {"Test temporary archive      (-jt)", ra::fixed, " -jt"},
    {"Translate UNIX paths        (-ju)", ra::fixed, " -ju+"},
    {"Verbose display             (-jv)", ra::fixed, " -jv"},
    {"Special verbose display    (-jv1)", ra::fixed, " -jv1"},
    {"Start at extended position  (-jx)",
     ra::value,
     " -jx",
     extended_position_prompt,
     {20, 10, 9},
     position_buffer},
    {"Add volume label            (-$?)", ra::volume, "", nullptr, {}, 0, {19, 10}},
    {"Disable switch character     (--)", ra::fixed, " --"},
};

const switch_menu_table options_1 = table_of(" Options 1 ", options_1_rows);
const switch_menu_table options_2 = table_of(" Options 2 ", options_2_rows);
const switch_menu_table options_3 = table_of(" Options 3 ", options_3_rows);

} // namespace

std::string add_options_1(std::size_t room) {
    return run_switch_menu(options_1, room);
}
std::string add_options_2(std::size_t room) {
    return run_switch_menu(options_2, room);
}
std::string add_options_3(std::size_t room) {
    return run_switch_menu(options_3, room);
}
