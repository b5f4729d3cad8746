// The one record of the run, read and written by every part of the program.
// Text fields are fixed-size zero-terminated byte buffers; paths and file lists
// are sized for native paths, the other texts keep their design widths.
#pragma once
#include <cstdint>
#include <cstring>

// Marks carried inside text buffers.
constexpr char cancel_mark = 0x18;    // Esc
constexpr char tab_mark = 0x19;       // first byte of an entry buffer: Tab
constexpr char run_mark = 0x19;       // last byte of a switch text: run now
constexpr char list_mark = 0x19;      // alone from the directory browser: names listed
constexpr char selection_mark = 0x1B; // after a marked name in a browser listing

// Buffer sizes, terminator included.
constexpr std::size_t path_field = 4352;  // a native path and some room
constexpr std::size_t list_field = 8704;  // a path plus a file list
constexpr std::size_t switch_field = 128; // 127 characters of switches
constexpr std::size_t command_field = 10;
constexpr std::size_t editor_field = 13;

enum fatal_mode : int { fatal_continue = 0, fatal_exit = 1, fatal_restart = 2 };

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

// Empties the per-command fields (step 1 of every pass of the main loop).
void empty_command_fields();

// Buffer helpers: copy and append, cut at the buffer's capacity.
template <std::size_t N> void field_set(char (&buffer)[N], const char* text) {
    std::size_t i = 0;
    for (; text[i] != '\0' && i + 1 < N; ++i) buffer[i] = text[i];
    buffer[i] = '\0';
}
template <std::size_t N> void field_append(char (&buffer)[N], const char* text) {
    std::size_t i = std::strlen(buffer);
    for (std::size_t k = 0; text[k] != '\0' && i + 1 < N; ++k, ++i) buffer[i] = text[k];
    buffer[i] = '\0';
}
// True when the whole text fits after what the buffer holds.
template <std::size_t N> bool field_fits(const char (&buffer)[N], const char* text) {
    return std::strlen(buffer) + std::strlen(text) < N;
}
