// The prompt boxes of the switch menus: title, a blank line as wide as the box,
// hint.
#pragma once
#include "ui/menu.h"

extern const char* const password_prompt[];
extern const char* const exclusion_prompt[];
extern const char* const extensions_prompt[];
extern const char* const list_file_prompt[];
extern const char* const date_prompt[];
extern const char* const working_directory_prompt[];
extern const char* const comment_file_prompt[];
extern const char* const huffman_prompt[];
extern const char* const index_file_prompt[];
extern const char* const restart_name_prompt[];
extern const char* const extended_position_prompt[];
extern const char* const size_prompt[];
extern const char* const new_name_prompt[];
// The REARJ options.
extern const char* const command_prompt[];
extern const char* const log_file_prompt[];
