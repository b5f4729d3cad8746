// The companion-tool workflows: programs other than arj, alone or with arj
// around them. Each ends with the menu screen back (restore_menu_screen).
#pragma once
#include "archive/extract_check.h"

// How each workflow has arj extract, to an absolute work directory: forms in
// which arj never hangs on a name beginning with "." (plain "x" does).
constexpr extract_form view_extract_form = extract_form::drop_paths;  // "e"
constexpr extract_form scan_extract_form = extract_form::found_paths; // "x -jf"
constexpr extract_form edit_extract_form = extract_form::found_paths; // "x -jf"

// Read a file with LIST.COM: the files extracted into the work directory and
// shown by the viewer.
void view_from_archive(const char* switches, const char* archive, const char* files);
// Virus check with SCAN.EXE: every file of the archive extracted and scanned.
void scan_archive(const char* archive);
// Order files in archive: ARJSORT with the key letter, "/R" for order 'R'.
void sort_archive(const char* archive, char key, char order);
// Edit file(s) from an archive: each file extracted, edited with the editor
// of session_state and stored back under its own name.
void edit_in_archive(const char* switches, const char* archive, const char* files);
// Convert files with REARJ.EXE: options in rearj's own "-" form.
void convert_archives(const char* archives, const char* options);
