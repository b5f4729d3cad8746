// The browser of an archive's own contents, one directory level at a time.
#pragma once

// Results: 0 names appended to the list file of the list kind; 1 Esc (or Enter
// in an empty view); 2 the archive did not open (reported); 3 Tab; 5 nothing
// marked, the name under the cursor put into session_state.file_list.
int archive_browser(int list_kind, const char* archive);
