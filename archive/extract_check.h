// The check of an archive's entries before arj extracts them: arj writes some
// stored names, absolute or climbing with "..", outside the target directory,
// each form of extraction its own.
#pragma once

// How arj places an entry: "e" drops its path, "x" keeps it, "x -jf" keeps
// it as found, with a leading "..".
enum class extract_form { drop_paths, full_paths, found_paths };

// True when none of the entries that the file list (as it reaches arj: names,
// wildcards, "!" and a list file) can select would land outside the target
// directory, which every extraction of the program gives arj, in that form. Otherwise the user is
// told which name, in the box of continue mode, and false is returned: nothing may be extracted.
bool extract_entries_safe(const char* archive, const char* file_list, extract_form form);
