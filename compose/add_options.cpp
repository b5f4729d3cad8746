// The rows of " Options 1 ", " Options 2 " and " Options 3 " of the Add family.
#include "compose/add_options.h"

#include "compose/switch_prompts.h"

namespace {

using ra = row_action;

// Prompt buffer numbers of one menu.
constexpr int exclusion_buffer = 0, password_buffer = 1, list_buffer = 2, extensions_buffer = 3;
// The numbers start again from 0 in each menu, so they have a meaning only beside the rows of
// their own table: 1 is password_buffer in Options 1, work_buffer in Options 2 and huffman_buffer
// in Options 3. A row moved to another table needs a number from that table's set.
constexpr int date_buffer = 0, work_buffer = 1;
// Each of these five numbers belongs to a single prompting row; unlike the two date rows, no two
// rows here ask for the same thing.
constexpr int comment_buffer = 0, huffman_buffer = 1, index_buffer = 2, restart_buffer = 3,
              position_buffer = 4;

// Plain rows give caption, action and text by position; rows that prompt or open a sub-menu name
// their members, which C++ requires in the order of declaration. The switch in a caption is only
// for the eye and may differ from the text: "(-d)" stands beside " -d+", so change both together.
// Rows without a text, such as the password and exclusion rows, leave the switch to their action.
// Captions of switch rows are padded to 32 characters here, and to 33 in the other two tables, so
// that the closing brackets line up.
const switch_row options_1_rows[] = {
    {" Execute ARJ without further options", ra::run},
    {" More options", ra::more},
    {"Don't use ARJ_SW variable   (-+)", ra::fixed, " -+"},
    {"Maximum compression        (-jm)", ra::fixed, " -jm"},
    {"Faster maximum compression(-jm1)", ra::fixed, " -jm1"},
    {.caption = "Type of file               (-t?)",
     .action = ra::file_types,
     .prompt = extensions_prompt,
     .field = {15, 10, 24},
     .buffer = extensions_buffer,
     .sub_menu = {10, 10}},
    {.caption = "Xclude files                (-x)",
     .action = ra::exclusion,
     .prompt = exclusion_prompt,
     .field = {11, 10, 13},
     .buffer = exclusion_buffer,
     .sub_menu = {10, 10},
     .wildcard = "*.*"},
    {"Delete added files - query  (-d)", ra::fixed, " -d+"},
    {"Exclude paths from names    (-e)", ra::fixed, " -e"},
    {"Exclude base from name     (-e1)", ra::fixed, " -e1"},
    {"Recurse subdirectories      (-r)", ra::fixed, " -r+"},
    {"Store archives             (-js)", ra::fixed, " -js+"},
    {.caption = "Garble with password        (-g)",
     .action = ra::password,
     .prompt = password_prompt,
     .field = {10, 10, 13},
     .buffer = password_buffer},
    {.caption = "List files to file          (-l)",
     .action = ra::value,
     .text = " -l",
     .prompt = list_file_prompt,
     .field = {11, 7, 64},
     .buffer = list_buffer},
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
    {.caption = "Method of compression       (-m?)",
     .action = ra::method,
     .prompt = nullptr,
     .field = {},
     .buffer = 0,
     .sub_menu = {15, 10}},
    {"New files only               (-n)", ra::fixed, " -n+"},
    {.caption = "Only files after...          (-o)",
     .action = ra::value,
     .text = " -o",
     .prompt = date_prompt,
     .field = {12, 10, 13},
     .buffer = date_buffer},
    {.caption = "Only files before...        (-ob)",
     .action = ra::value,
     .text = " -ob",
     .prompt = date_prompt,
     .field = {13, 10, 13},
     .buffer = date_buffer},
    {"Path matching (full)         (-p)", ra::fixed, " -p"},
    {"Path matching (subdirs)     (-p1)", ra::fixed, " -p1"},
    {.caption = "Working directory is...      (-w)",
     .action = ra::value,
     .text = " -w",
     .prompt = working_directory_prompt,
     .field = {9, 7, 64},
     .buffer = work_buffer},
    {"Make full-power SFX         (-je)", ra::fixed, " -je"},
    {"Make SFX-Jr                (-je1)", ra::fixed, " -je1"},
    {"Recover broken files        (-jr)", ra::fixed, " -jr+"},
};

// The Huffman row has a text like the value rows but an action of its own, so its input can be
// treated apart from theirs. The volume row has a null prompt and an empty field; its buffer 0 is
// the same number as comment_buffer, so it needs its own number if it is ever given a prompt.
const switch_row options_3_rows[] = {
    {" Execute ARJ without further options", ra::run},
    {" More options", ra::more},
    {"Freshen existing files       (-f)", ra::fixed, " -f+"},
    {"Update - new and newer       (-u)", ra::fixed, " -u+"},
    {.caption = "Supply archive comment file  (-z)",
     .action = ra::value,
     .text = " -z",
     .prompt = comment_file_prompt,
     .field = {10, 7, 64},
     .buffer = comment_buffer},
    {"Show ANSI comments          (-ja)", ra::fixed, " -ja+"},
    {"Store full path             (-jf)", ra::fixed, " -jf"},
    {"Store full path minus drive(-jf1)", ra::fixed, " -jf1"},
    {.caption = "Set Huffman buffer size     (-jh)",
     .action = ra::huffman,
     .text = " -jh",
     .prompt = huffman_prompt,
     .field = {13, 10, 9},
     .buffer = huffman_buffer},
    {.caption = "Create Index file           (-ji)",
     .action = ra::value,
     .text = " -ji",
     .prompt = index_file_prompt,
     .field = {14, 7, 64},
     .buffer = index_buffer},
    {"Keep temp ARJ if error      (-jk)", ra::fixed, " -jk+"},
    {"Display only filespecs      (-jl)", ra::fixed, " -jl+"},
    {.caption = "Restart at filename         (-jn)",
     .action = ra::value,
     .text = " -jn",
     .prompt = restart_name_prompt,
     .field = {16, 7, 64},
     .buffer = restart_buffer},
    {"Test temporary archive      (-jt)", ra::fixed, " -jt"},
    {"Translate UNIX paths        (-ju)", ra::fixed, " -ju+"},
    {"Verbose display             (-jv)", ra::fixed, " -jv"},
    {"Special verbose display    (-jv1)", ra::fixed, " -jv1"},
    {.caption = "Start at extended position  (-jx)",
     .action = ra::value,
     .text = " -jx",
     .prompt = extended_position_prompt,
     .field = {20, 10, 9},
     .buffer = position_buffer},
    {.caption = "Add volume label            (-$?)",
     .action = ra::volume,
     .prompt = nullptr,
     .field = {},
     .buffer = 0,
     .sub_menu = {19, 10}},
    {"Disable switch character     (--)", ra::fixed, " --"},
};

// The tables stand below the row arrays because they are built from them. The arrays have static
// storage, so the rows last as long as the tables do.
const switch_menu_table options_1 = table_of(" Options 1 ", options_1_rows);
// Built from the only rows in which two entries use one buffer number, those for -o and -ob.
const switch_menu_table options_2 = table_of(" Options 2 ", options_2_rows);
// The title is all that tells this menu from the others on its face, as the first two rows are the
// same in all three.
const switch_menu_table options_3 = table_of(" Options 3 ", options_3_rows);

} // namespace

// The table is const, so a call leaves nothing behind in it; room goes on unchanged, and the
// string of run_switch_menu comes back as it is.
std::string add_options_1(std::size_t room) {
    return run_switch_menu(options_1, room);
}
// Differs from add_options_1 only in its table, so a change to how menus run belongs in
// run_switch_menu.
std::string add_options_2(std::size_t room) {
    return run_switch_menu(options_2, room);
}
// Nothing here depends on the other two menus having run first.
std::string add_options_3(std::size_t room) {
    return run_switch_menu(options_3, room);
}
