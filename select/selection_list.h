// The selection list files through which marked names reach ARJ.
#pragma once
#include <string>

enum browse_mode : int {
    browse_add = 1,
    browse_exclude = 2,
    browse_archive = 3,
    browse_extract = 4,
    browse_convert = 5
};

// The list file of a mode: 1 the add list, 2 the exclude list, any other the extract list.
std::string selection_list_file(int mode);

// What the user is told when a list file line cannot be written.
constexpr const char* selection_list_failure = "Directory: Selection list file cannot be written";

// arj reads the last part of every name it gets as a pattern ("*", "?" and
// "[...]" classes; the directory part is taken as it is). The name with each
// of "*", "?" and "[" put in a class of its own ("[*]"), which selects that
// one name only.
std::string arj_literal_name(const std::string& name);
// A path with its last part (after the last "/") in that form.
std::string arj_literal_path(const std::string& path);

// Whether a name can go to arj as a word of the command line: one beginning
// with "-" would be read as a switch and a double quote would cut the word,
// so such a name goes through a list file, whose lines arj takes as names.
bool arj_plain_word(const std::string& name);

// False when no form of the line selects that one name: arj takes "\" for a
// directory separator, and a line end would make the line two.
bool arj_can_take(const std::string& directory, const std::string& name);

// The message that tells the user a name was left out because arj cannot take
// it; system is "Directory" or "Archive". A long name is cut in its middle so
// that the message fits the fatal box.
std::string name_left_out_message(const char* system, const std::string& name);

// Appends one line: directory text, "/" unless it is empty or ends with "/",
// then the entry's whole name in the form that arj reads literally. Returns
// false when the line could not be written (also for a name that arj cannot
// take: see arj_can_take).
bool append_selection(const std::string& directory, const std::string& name, int mode);
