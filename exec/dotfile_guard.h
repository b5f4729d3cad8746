// ARJ's add commands hang at full CPU on a name they would store beginning
// with "." (".top", ".d/f", "../.top"; with -e1 also ".cfg" below a named
// directory), and on any name at all when the archive already holds such an
// entry. With -jf they store a name as it was found, which for a plain
// relative name is the name they store anyway, and never hang. The guard tells
// which forms are at risk and gives the form to run instead, or refuses.
#pragma once
#include <functional>
#include <string>
#include <vector>

// What the guard needs to know of the disk, supplied by the caller.
struct dotfile_facts {
    std::vector<std::string> dot_entries; // current directory names beginning with ".", files first
    std::string arj_sw;                   // ARJ's default switches (the environment's ARJ_SW)
    std::function<std::vector<std::string>(const std::string&)> list_lines; // a list file's names
    std::function<bool(const std::string&)> is_directory;
    // The first entry of the archive (as ARJ names it) whose name begins
    // with ".", or "" (no such entry, or no archive yet).
    std::function<std::string(const std::string&)> archive_dot_entry;
};

enum class dotfile_outcome { as_given, full_paths, refused };

struct dotfile_verdict {
    dotfile_outcome outcome = dotfile_outcome::as_given;
    std::string switches; // full_paths: the switch text with " -jf" in front
    std::string files;    // full_paths: the file text, a leading "./" dropped from its names
    std::string name;     // refused: the name ARJ would hang on
};

// For an adding command (its line's row says so): the switches, archive and
// file list it is to run with.
dotfile_verdict guard_dotfile_spin(const std::string& switches, const std::string& archive,
                                   const std::string& files, const dotfile_facts& facts);

// The fatal box's line for a refused form (at most 56 characters).
std::string dotfile_refusal(const std::string& name);
