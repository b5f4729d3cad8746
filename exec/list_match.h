// Path matching for list files: arj matches a bare line of a list file
// against that name in every directory of the archive, so a marked root
// "A.TXT" would also select "SUB/A.TXT". With "-p" a line matches the full
// stored name only.
#pragma once
#include <string>
#include <vector>

// True when a word of files (a file list as it reaches arj) names a list
// file: it begins with "!".
bool names_list_file(const char* files);

// The switches arj gets for files: " -p" appended when files names a list
// file and the user chose no path matching (-p, -p1, -p+ ...) of their own.
std::string list_match_switches(const char* switches, const char* files);

// The lines of a list file, as arj reads its names; none when it cannot be read.
std::vector<std::string> list_file_lines(const std::string& path);

// The update's list file (state/temp_names.h) written anew with exactly these
// names, a line each in the form arj reads literally; the word that names it
// to arj, "!" and its path, or empty when it cannot be written.
std::string exact_names_list(const std::vector<std::string>& names);
