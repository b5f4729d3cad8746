// The choosers of archives and files: a browser first, the typed box on Tab.
// Each fills a field of session_state and reports Esc with cancel_mark in its
// first byte.
#pragma once
#include "state/session_state.h"

#include <string>

// Fills preselected_archive (Archive-first order, Space on the menu bar); left
// empty when the user cancels.
void choose_preselected_archive();
// Fills archive_name, from preselected_archive when one is set. Empty or
// cancel_mark first is a cancel.
void choose_archive();
// Fills archive_name with archives of any type to convert (the preselected
// archive is not used). Empty or cancel_mark first is a cancel.
void choose_convert_archives();
// Fills target (session_state.file_list or session_state.aux_file_list) with
// names inside archive_name, through the archive browser. The marked names,
// and a name taken at the cursor, reach arj through the extract list, so each
// selects that very entry (cursor_name::exact_entry).
void choose_archived_files(char (&target)[list_field]);
// Fills file_list with files on disk.
void choose_disk_files();
// Fills file_list with archives on disk.
void choose_disk_archives();

// archive_name as a word of ARJ's command line: a chosen path that holds a
// blank is quoted, so the command tail keeps it one word; typed names and
// wildcards go as typed.
std::string archive_argument(const char* archive);

// "!" and a list file: ARJ reads the names from it.
std::string list_file_reference(const std::string& path);
// The name at the cursor as the extract list's one line: "!" and the list.
std::string exact_entry_argument(const std::string& name);
// The name at the archive browser's cursor as a word of ARJ's command line
// (the start of a typed box):
// quoted when it holds a blank, its last part read literally; one that the
// command tail would change (a double quote) or that ARJ would take for a
// switch (a leading "-") goes through the extract list instead.
std::string archived_name_argument(const std::string& name);
