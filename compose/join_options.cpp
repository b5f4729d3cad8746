// The rows of the " Options " menu of joining archives.
#include "compose/command_options.h"
#include "compose/switch_prompts.h"

namespace {

using ra = row_action;

// One number per prompting row, so the 64-column comment file name and the 13-column exclusion
// never overwrite each other's answer.
constexpr int comment_buffer = 0, exclusion_buffer = 1;

// " -y", " -k", " -r", " -ja" and " -jk" without the "+" of other menus.
const switch_row rows[] = {
    {" Execute ARJ without further options", ra::run},
    {"Don't use ARJ_SW variable   (-+)", ra::fixed, " -+"},
    {"Delete added archive        (-d)", ra::fixed, " -d"},
    {"Yes to queries              (-y)", ra::fixed, " -y"},
    {.caption = "Supply archive comment file (-z)",
     .action = ra::value,
     .text = " -z",
     .prompt = comment_file_prompt,
     .field = {10, 7, 64},
     .buffer = comment_buffer},
    {"Backup changed files        (-b)", ra::fixed, " -b"},
    {"Backup and reset archive   (-b1)", ra::fixed, " -b1"},
    {"Reset archive only         (-b2)", ra::fixed, " -b2"},
    {"Exclude paths from names    (-e)", ra::fixed, " -e"},
    {"Keep ARJ file backup        (-k)", ra::fixed, " -k"},
    {"Path matching               (-p)", ra::fixed, " -p"},
    {"Recurse subdirectories      (-r)", ra::fixed, " -r"},
    {.caption = "Xclude archives             (-x)",
     .action = ra::exclusion,
     .prompt = exclusion_prompt,
     .field = {14, 10, 13},
     .buffer = exclusion_buffer,
     .sub_menu = {19, 10},
     .wildcard = "*.ARJ",
     .fresh_entry = true},
    {"Show ANSI comments         (-ja)", ra::fixed, " -ja"},
    {"Make full power SFX        (-je)", ra::fixed, " -je"},
    {"Keep temp archive on error (-jk)", ra::fixed, " -jk"},
};

// The table has no ra::more row, so nothing here leads on to another menu; choosing a switch only
// adds to the text until the run row or a cancel ends it.
const switch_menu_table menu = table_of(" Options ", rows);

} // namespace

// Has the signature of switch_menu_fn, so run_option_menu can drive it alone. The end mark is
// still on the returned text: run_option_menu removes a run_mark but keeps a cancel_mark for its
// caller to detect.
std::string join_options(std::size_t room) {
    return run_switch_menu(menu, room);
}
