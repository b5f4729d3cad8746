// The check of an archive's entries before arj extracts them: arj writes a
// stored name that is absolute or climbs with ".." where it points, outside
// the target directory.
#pragma once

// How arj writes an entry's name under the target: "e" drops its path, "x"
// keeps it (a leading "/" or "../" stripped), "x -jf" keeps it as found.
enum class extract_form { drop_paths, full_paths, found_paths };

// True when none of the entries that the file list (as it reaches arj: names,
// wildcards, "!" and a list file) can select is absolute or has a ".." part
// ("/" or "\" as separators). Otherwise the user is told which name, in the
// box of continue mode, and false is returned: nothing may be extracted.
// form: how the command extracts them.
bool extract_entries_safe(const char* archive, const char* file_list,
                          extract_form form = extract_form::full_paths);
