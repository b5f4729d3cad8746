// The one record of the run, read and written by every part of the program.
// Text fields are fixed-size zero-terminated byte buffers; paths and file lists
// are sized for native paths, the other texts keep their design widths.
#pragma once
#include "state/text_fields.h"

#include <cstdint>

struct display_settings {
    std::int16_t border_color = 0;
    std::int16_t title_color = 0;
    std::int16_t choices_color = 0;
    std::int16_t prompt_color = 0;
    std::int16_t hot_text_color = 7;
    std::int16_t hot_letter_color = 15;
    std::int32_t background_color = 7;
    std::int32_t hot_background_color = 0;
    std::int16_t line_style = 1;
    std::int16_t shadow_on = 1;
    std::int16_t selection_order = 2;
    char editor_name[editor_field] = "EDIT.COM";
};

struct session_state_t {
    display_settings display;

    // Facts taken at start-up.
    std::int16_t start_video_mode = 0;
    std::int16_t start_drive = 3;
    char start_dir[path_field] = {};
    char config_path[path_field] = {};
    std::int16_t drive_count = 3;

    // Navigation.
    std::int16_t menu_bar_item = 1;
    std::int16_t menu_reopen = 0;
    std::int16_t quit_requested = 0;
    char preselected_archive[path_field] = {};

    // Per-command fields, emptied at every pass of the main loop.
    char command_text[command_field] = {};
    char archive_name[path_field] = {};
    char file_list[list_field] = {};
    char aux_file_list[list_field] = {};
    char switch_text[switch_field] = {};
    char print_target[path_field] = {};
    char volume_size[12] = {};
    char volume_command[path_field] = {};
    char header_comment_file[path_field] = {};
    char files_comment_file[path_field] = {};
    char sort_key = 0;
    char sort_order = 0;
    char editor_entry[14] = {};
};

// The record itself: static, never copied, never freed.
extern session_state_t session_state;

// command_text "%": the item is done, the pull-down is left without running
// anything more.
void leave_pull_down();
bool pull_down_left();

// Empties the per-command fields (step 1 of every pass of the main loop).
void empty_command_fields();
