// The browser of an archive's own contents, one directory level at a time.
#pragma once

// The results of archive_browser.
enum archive_browser_result : int {
    archive_names_listed = 0, // names appended to the list file of the list kind
    archive_cancelled = 1,    // Esc, or Enter in an empty view
    archive_not_opened = 2,   // the archive did not open (reported)
    archive_typed_wanted = 3, // Tab
    archive_name_at_cursor =
        5 // nothing marked: the name under the cursor is in session_state.file_list
};

int archive_browser(int list_kind, const char* archive);
