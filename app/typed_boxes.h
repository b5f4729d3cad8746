// The typed-answer boxes of the pull-downs and the comment kind popup, and the
// one way a box with no browser behind it is asked.
#pragma once
#include "ui/menu.h"

#include <cstddef>

extern const char* const archive_names_box[];
extern const char* const include_list_box[];
extern const char* const exclude_list_box[];
extern const char* const volume_size_box[];
extern const char* const volume_command_box[];
extern const char* const header_comment_file_box[];
extern const char* const files_comment_file_box[];
extern const char* const extract_path_box[];
extern const char* const output_file_box[];
extern const char* const device_box[];
extern const char* const comment_kind_popup[];

// Shows the box at (row, column) on buffer (length + 1 bytes), starting from
// what it holds. A box with no browser behind it opens again, empty, on Tab.
// False when the user pressed Esc (cancel_mark is then in the first byte).
bool ask_box(int row, int column, menu_table table, char* buffer, std::size_t length);
