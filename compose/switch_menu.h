// The switch menu: a popup menu whose rows append ARJ switches to a text, row
// after row, until Execute, More options or Esc ends it.
#pragma once
#include "ui/menu.h"

#include <cstddef>
#include <string>

// A menu's own text never passes this many characters (its end mark aside).
constexpr std::size_t switch_menu_limit = 120;

// What choosing a row does.
enum class row_action {
    run,               // ends the menu with run_mark
    more,              // ends the menu without a mark
    fixed,             // appends text
    value,             // prompt; a non-empty answer appends text and the answer
    huffman,           // as value, only for an answer from 2048 to 65535
    password,          // masked prompt; " -g" and the answer, or " -g?"
    exclusion,         // exclude_menu: the directory browser's list, or typed names
    archive_exclusion, // exclude_menu: the archive browser's list, or typed names
    typed_exclusion,   // typed names only
    file_types,        // file_type_menu
    method,            // method_menu
    yes_query,         // yes_query_menu
    volume,            // volume_drive_menu
    sub_menu           // row.choices: a small menu of fixed texts
};

// Top-left corner of a box and, for a prompt, the width of its field.
struct box_place {
    int row = 0, column = 0;
    std::size_t length = 0;
};

struct switch_row {
    const char* caption;
    row_action action;
    const char* text = "";        // the switch appended, or put before the answer or a
                                  // typed exclusion (" -x" when empty)
    menu_table prompt = nullptr;  // the prompt of a value, password or exclusion
    box_place field = {};         // where that prompt opens
    int buffer = 0;               // prompt buffer: rows with one number share it
    box_place sub_menu = {};      // where a sub-menu opens
    const char* wildcard = "*.*"; // first wildcard of the exclusion browser
    bool fresh_entry = false;     // the exclusion prompt comes back empty after each name
    // The text chosen on a sub-menu opened at (row, column), or empty after Esc.
    std::string (*choices)(int row, int column) = nullptr;
};

struct switch_menu_table {
    const char* title;
    const switch_row* rows;
    std::size_t row_count;
    std::size_t limit = switch_menu_limit; // the most the menu's own text may hold
};

template <std::size_t n>
constexpr switch_menu_table table_of(const char* title, const switch_row (&rows)[n],
                                     std::size_t limit = switch_menu_limit) {
    return {title, rows, n, limit};
}

// The text of one opening of a menu. add refuses a piece that would take the
// text past its limit, tells the user so, and keeps the text as it was.
struct switch_text_builder {
    std::string text;
    std::size_t limit = switch_menu_limit;
    bool add(const std::string& piece);
};

// Shows the notice of a refused switch and waits for a key.
void refuse_switch_notice();

// A typed value as it goes into a composed text: quoted when it holds a blank
// or a tab, so the command tail keeps it one word.
std::string quoted_if_blank(const std::string& value);

// Runs one opening of the menu at (2, 2); returns its text and end mark. room:
// how many characters the caller's switches can still take.
std::string run_switch_menu(const switch_menu_table& menu, std::size_t room);
