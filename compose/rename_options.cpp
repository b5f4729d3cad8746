// The rows of the " Options " menu of renaming files in an archive and
// removing their paths.
#include "compose/command_options.h"
#include "compose/switch_prompts.h"

namespace {

using ra = row_action;

// Prompt buffer numbers; the two date rows share one.
constexpr int date_buffer = 0, exclusion_buffer = 1, comment_buffer = 2;

// The order is the order on screen: run_switch_menu puts the title at index 0, so choice 1 is
// rows[0]. The exclusion row leaves text empty, which makes type_exclusions fall back to " -x". A
// value row joins text and answer directly, so "240131" in the first date row adds " -o240131".
const switch_row rows[] = {
    {" Execute ARJ without further options", ra::run},
    {"Don't use ARJ_SW variable   (-+)", ra::fixed, " -+"},
    {"Keep ARJ file backup        (-k)", ra::fixed, " -k"},
    {.caption = "Only files after...         (-o)",
     .action = ra::value,
     .text = " -o",
     .prompt = date_prompt,
     .field = {12, 10, 13},
     .buffer = date_buffer},
    {.caption = "Only files before...       (-ob)",
     .action = ra::value,
     .text = " -ob",
     .prompt = date_prompt,
     .field = {13, 10, 13},
     .buffer = date_buffer},
    {"Recurse subdirectories      (-r)", ra::fixed, " -r"},
    {"Set ARJ time - newest file  (-s)", ra::fixed, " -s"},
    {"Keep old ARJ file time     (-s1)", ra::fixed, " -s1"},
    {.caption = "Xclude files from command   (-x)",
     .action = ra::archive_exclusion,
     .prompt = exclusion_prompt,
     .field = {15, 10, 13},
     .buffer = exclusion_buffer,
     .sub_menu = {13, 10},
     .wildcard = "*.*",
     .fresh_entry = true},
    {.caption = "Add ARJ comment (file)      (-z)",
     .action = ra::value,
     .text = " -z",
     .prompt = comment_file_prompt,
     .field = {10, 7, 64},
     .buffer = comment_buffer},
};

// Keeps a pointer to rows and takes the count from the array type, so added rows need no other
// change.
const switch_menu_table menu = table_of(" Options ", rows);

} // namespace

// The smaller of room and the default limit of 120 wins: room 50 allows 50 characters, and an end
// mark comes on top.
std::string rename_options(std::size_t room) {
    return run_switch_menu(menu, room);
}
