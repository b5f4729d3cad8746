// The sub-menus of the Add switch menus; they also serve the other commands.
#include "compose/add_sub_menus.h"

#include "compose/entry_field.h"
#include "state/session_state.h"

#include <cstdint>

namespace {

// Row numbers count from the title at index 0, so the first choice is row 1. The order of rows is
// tied to file_type_switch, read at choice - 1, and to file_types_done: row 4, "Binary by ext.",
// takes entry 3, " -t1 -t0".
const char* const file_type_table[] = {" Select ",
                                       "Binary (default)     (-t0)",
                                       "Text                 (-t1)",
                                       "Force text          (-t1f)",
                                       "Binary by ext.      (-t0?)",
                                       "Text by ext.        (-t1?)",
                                       "Force text by ext. (-t1f?)",
                                       "Done with file types      ",
                                       "",
                                       nullptr};
// The switch of each file-type row; rows 4 to 6 put it before the extensions.
const char* const file_type_switch[] = {" -t0", " -t1", " -t1f", " -t1 -t0", " -t1", " -t1f"};
// Index of the "Done" row above. A row inserted before it moves this number and needs its own
// entry in file_type_switch.
constexpr int file_types_done = 7;

// Each row pairs with the entry of method_switch one place lower: row 3, "Less memory &
// compression", yields " -m2". Keep both lists in the same order.
const char* const method_table[] = {" Select ",
                                    "Store, no compression     (-m0)",
                                    "Maximum compression       (-m1)",
                                    "Less memory & compression (-m2)",
                                    "Fast - less compression   (-m3)",
                                    "Fastest! least compression(-m4)",
                                    "",
                                    nullptr};
const char* const method_switch[] = {" -m0", " -m1", " -m2", " -m3", " -m4"};

// volume_drive_menu computes the letter from the row number instead of reading it here, so the
// rows must stay consecutive letters beginning with C.
const char* const volume_drive_table[] = {" Select ", "C ", "D ", "E ", "F ", "", nullptr};

const char* const exclude_table[] = {" Select ", "Pick screen", "Manual entry", "", nullptr};

const char* const yes_query_table[] = {" Assume \"Yes\" for ... ",
                                       " Done with query selections",
                                       "Append during multi-volume extraction",
                                       "Create directory query",
                                       "Delete files query",
                                       "K - disk availability query",
                                       "New filename prompt",
                                       "Overwrite existing file query",
                                       "R - clear type-ahead buffer",
                                       "Scanned enough text query",
                                       "Volume - \"okay to go to next\" query",
                                       "Y - single character prompt (y/n/a/q)",
                                       " Enter to select ",
                                       nullptr};
// Indexed by row - 2, because row 1 ends the menu: row 5, the disk query, gives letter 3, 'k'.
const char yes_query_letter[] = "acdknorsvy"; // rows 2 to 11
// Counts the four characters of " -jy" too, which leaves ten places, one for each letter in the
// list above.
constexpr std::size_t yes_query_limit = 14;

// One choice on a sub-menu that starts on its first row; its box is gone on return.
int choose_once(int row, int column, menu_table table) {
    // Zero on every call, so no choice is remembered between openings; file_type_menu keeps its
    // own variable for that reason.
    std::int16_t choice = 0;
    screen_save box = popup_menu(row, column, table, choice);
    close_screen(box);
    return choice;
}

} // namespace

// Loops until the "Done" row, adding one switch to out per pass, so several file types can be
// gathered in one visit. Esc does not leave the menu. The caller's extensions buffer needs
// row.field.length + 1 bytes, as boxed_prompt writes a terminator at that index.
void file_type_menu(const switch_row& row, switch_text_builder& out, char* extensions) {
    // Declared outside the loop so that the menu reopens on the row chosen last.
    std::int16_t choice = 0;
    for (;;) {
        screen_save box =
            popup_menu(row.sub_menu.row, row.sub_menu.column, file_type_table, choice);
        close_screen(box);
        // Has to come before the table lookup: row 7 would read entry 6, one past the last switch.
        if (choice == file_types_done) return;
        if (choice == 0) continue; // Esc: again, on the first row
        const char* type = file_type_switch[choice - 1];
        // Rows 1 to 3 are complete switches; the later rows still need the extensions they apply
        // to.
        if (choice <= 3) {
            out.add(type);
            continue;
        }
        boxed_prompt(row.field.row, row.field.column, row.prompt, extensions, row.field.length,
                     false);
        // After Tab or Esc the buffer holds only a mark. Emptying it keeps the mark out of the
        // switches and lets the next prompt start blank.
        if (cancelled(extensions) || extensions[0] == tab_mark) extensions[0] = '\0';
        // Without extensions no switch is added. Typing .EXE on row 4 adds " -t1 -t0.EXE".
        if (extensions[0] != '\0') out.add(type + quoted_if_blank(extensions));
    }
}

std::string method_menu(int row, int column) {
    int choice = choose_once(row, column, method_table);
    // Esc must be sorted out first, since 0 would index entry -1.
    return choice == 0 ? std::string() : method_switch[choice - 1];
}

std::string volume_drive_menu(int row, int column) {
    int choice = choose_once(row, column, volume_drive_table);
    // Rows beyond the drive count are shown but give nothing: with a count of 2, C and D work
    // while E and F return empty.
    if (choice == 0 || choice > session_state.drive_count) return {};
    // 'B' + 1 is 'C', so row 3 gives " -$E:".
    return std::string(" -$") + static_cast<char>('B' + choice) + ':';
}

int exclude_menu(int row, int column) {
    return choose_once(row, column, exclude_table);
}

std::string yes_query_menu() {
    std::string text = " -jy";
    for (;;) {
        int choice = choose_once(10, 10, yes_query_table);
        // Esc also throws away the letters picked so far, whereas "Done" as the first choice
        // returns " -jy" with no letters.
        if (choice == 0) return {};
        if (choice == 1) return text;
        text += yes_query_letter[choice - 2];
        // Letters are not checked for repeats, so a repeated query uses up a place. Once the text
        // is full, a further letter is cut off again and the menu simply reopens.
        if (text.size() > yes_query_limit) text.resize(yes_query_limit);
    }
}
