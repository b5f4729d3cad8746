// The rows of " REARJ Options " and its " Convert to: " sub-menu.
#include "compose/rearj_options.h"

#include "compose/switch_menu.h"
#include "compose/switch_prompts.h"
#include "state/text_fields.h"

#include <cstdint>

namespace {

using ra = row_action;

// Prompt buffer numbers; the /b and /c rows share the command.
constexpr int command_buffer = 0, log_buffer = 1, exclusion_buffer = 2;

// These options begin with "/" where the ARJ menus use "-", which is why the exclusion row states
// its own " /x". The /t row has no text: it names convert_type_menu as its sub-menu, and that
// function supplies the whole option. A DOS command typed for /b and one typed for /c occupy the
// same buffer, one at a time.
const switch_row rearj_rows[] = {
    {" Execute REARJ without futher options ", ra::run},
    {"Archive within archive conversion   (/a) ", ra::fixed, " /a"},
    {"*Any type include archive convert  (/a*) ", ra::fixed, " /a*"},
    {.caption = "Before extract, execute DOS command (/b) ",
     .action = ra::value,
     .text = " /b",
     .prompt = command_prompt,
     .field = {8, 7, 64},
     .buffer = command_buffer},
    {.caption = "Command executed on extracted file  (/c) ",
     .action = ra::value,
     .text = " /c",
     .prompt = command_prompt,
     .field = {8, 7, 64},
     .buffer = command_buffer},
    {"Delete original archive             (/d) ", ra::fixed, " /d"},
    {"Fast convert of diskette archives   (/f) ", ra::fixed, " /f"},
    {.caption = "Log file created                    (/l) ",
     .action = ra::value,
     .text = " /l",
     .prompt = log_file_prompt,
     .field = {9, 5, 64},
     .buffer = log_buffer},
    {"Overwrite target archive            (/o) ", ra::fixed, " /o"},
    {"Query for each file converted       (/q) ", ra::fixed, " /q"},
    {"Recurse through subdirectories      (/r) ", ra::fixed, " /r"},
    {"Skip verification step              (/s) ", ra::fixed, " /s"},
    {.caption = "Type to convert to (default = .ARJ) (/t) ",
     .action = ra::sub_menu,
     .prompt = nullptr,
     .field = {},
     .buffer = 0,
     .sub_menu = {14, 10},
     .wildcard = "",
     .fresh_entry = false,
     .choices = convert_type_menu},
    {"Update with backup                  (/u) ", ra::fixed, " /u"},
    {.caption = "Xclude file or wildname             (/x) ",
     .action = ra::typed_exclusion,
     .text = " /x",
     .prompt = exclusion_prompt,
     .field = {16, 10, 13},
     .buffer = exclusion_buffer,
     .sub_menu = {},
     .wildcard = "",
     .fresh_entry = true},
    {"Virus check files while converting  (/v) ", ra::fixed, " /v"},
    {"Z - simulate operation              (/z) ", ra::fixed, " /z"},
};

// Not held to the 120 characters of the ARJ menus: the text may fill the whole
// switch text; an option that would pass it is refused with the notice.
const switch_menu_table rearj_menu = table_of(" REARJ Options ", rearj_rows, switch_field - 1);

// The first string is the title and " Enter or Esc " the closing line, so the choices are rows 1
// to 9, in the order of convert_type_option. Row 8, ZIP, takes entry 7, " /tzip".
const char* const convert_type_table[] = {
    " Convert to: ",  "ARJ",  "ARC", "DWS", "HYP", "LZH", "LZS", "PAK", "ZIP", "ZOO",
    " Enter or Esc ", nullptr};
// The option of each row; DWS archives carry the suffix "dwc".
const char* const convert_type_option[] = {" /tarj", " /tarc", " /tdwc", " /thyp", " /tlzh",
                                           " /tlzs", " /tpak", " /tzip", " /tzoo"};

// Tabs count as well as spaces, unlike in the entry field, where only a space is blank.
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// Takes no room from the caller and offers the full switch text, so it counts on nothing being
// there yet. The end mark stays on the result, since no option_chain driver stands in between to
// remove it.
std::string rearj_options() {
    return run_switch_menu(rearj_menu, switch_field - 1);
}

std::string convert_type_menu(int row, int column) {
    std::int16_t choice = 0;
    screen_save box = popup_menu(row, column, convert_type_table, choice);
    close_screen(box);
    // Esc gives an empty string, so no /t option is added and the default named in the row's
    // caption applies.
    return choice == 0 ? std::string() : convert_type_option[choice - 1];
}

// Turns the leading "/" of each unquoted word into "-" and leaves other slashes alone, so paths
// inside a quoted command survive: /b"ls /tmp" /d becomes -b"ls /tmp" -d. Characters are replaced
// one for one, so the length does not change.
std::string rearj_switches_for_linux(const std::string& options) {
    std::string out = options;
    bool quoted = false, word_start = true;
    for (char& c : out) {
        // A blank inside quotes falls through and does not start a new word; otherwise the slash
        // of /tmp above would be changed.
        if (!quoted && is_blank(c)) {
            word_start = true;
            continue;
        }
        if (word_start && c == '/') c = '-';
        // Cleared for an opening quote too, so a slash right after that quote is kept.
        word_start = false;
        // An unclosed quote leaves the rest of the text unchanged.
        if (c == '"') quoted = !quoted;
    }
    return out;
}
