// One line of a pull-down of the menu bar, as data: its text, the arj command
// it gathers, where its archive and its names come from, and the rules the
// gatherer and the runner enforce for it. A new line is one row.
#pragma once
#include "archive/extract_check.h"
#include "ui/menu.h"

// Where the line's archive comes from.
enum class archive_source {
    none,
    chosen,        // choose_archive: the preselected one, the disk browser, or typed
    typed,         // the archive names box alone (a backup names its own)
    browsed,       // the disk browser alone (the virus check)
    convert_kinds, // archives of any type to convert
};

// Where the line's names come from.
enum class names_source {
    none,
    disk,             // the disk browser in its add-list mode, or typed
    archive,          // the archive browser into file_list, or typed
    archive_targeted, // the archive browser into aux_file_list, behind a target directory
    typed,            // the include list box
    disk_archives,    // the disk browser on archives, or typed
};

// How a name taken at the archive browser's cursor (Enter without marks)
// reaches arj.
enum class cursor_name {
    not_taken,
    // As one line of the extract list, which arj reads with " -p": that very
    // entry, not every entry of its name in every directory.
    exact_entry,
};

// The switch menus a line offers.
enum class switch_menus { none, add_family, extract_family, list, rename, join, rearj };

// What runs once the line is gathered.
enum class line_runner {
    quick,   // run_arj_quick: command and archive; an extracting line runs
             // run_arj_command with the current directory as its target
    command, // run_arj_command: the four texts
    action,  // the line's own action runs it (a companion, printing, the shell)
};

struct pull_down_line {
    const char* text;
    const char* command = nullptr; // arj's command word, with fixed switches ("l -jp+")
    archive_source archive = archive_source::none;
    names_source names = names_source::none;
    // A typed archive name beginning with "-" would reach arj as a switch
    // ("-d" deletes what was added): refused with a message.
    bool refuses_switch_archive = false;
    // Reads the archive through: a volume of a set gets " -v" so that a file
    // spanning volumes comes out whole.
    bool volume_switch = false;
    cursor_name at_cursor = cursor_name::not_taken;
    // Whether arj writes files out of the archive, and in which form; the
    // entries are checked for that form before anything runs.
    bool extracts = false;
    bool checks_entries = false;
    extract_form form = extract_form::drop_paths;
    // An adding command: arj hangs on some names beginning with "."; the
    // runner gives the form that does not, or refuses.
    bool dotfile_guard = false;
    // Joins onto the archive: arj's j spins on one holding an entry beginning
    // with "."; the runner gives it -jf there.
    bool join_guard = false;
    switch_menus switches = switch_menus::none;
    // The extract path box (names_source::archive_targeted), or none (0).
    int target_row = 0;
    int target_column = 0;
    line_runner runner = line_runner::command;
    // line_runner::action: gathers what is left, runs it and sets
    // command_text ("%" when done); a cancel leaves it empty.
    void (*action)(const pull_down_line& line) = nullptr;
    // The action takes the row's steps itself (gather_line), after a popup of
    // its own; the gatherer goes straight to it.
    bool action_gathers = false;
    // The companion the action runs, for a reader of the row.
    const char* companion = nullptr;
};

// The switch in front of the switch text that gives the line's extraction
// form ("x -jf" keeps paths as found), empty for the others.
const char* form_switch(const pull_down_line& line);
