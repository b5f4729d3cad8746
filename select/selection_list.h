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

// Appends one line: directory text, "/" unless it is empty or ends with "/",
// then the entry's name (the whole stored name, not cut at a blank for native
// names). Returns false when the line could not be written.
bool append_selection(const std::string& directory, const std::string& name, int mode);
