// What every layer needs of the record without the record itself: the marks
// carried inside text buffers, the buffer sizes and the buffer helpers.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// Marks carried inside text buffers.
constexpr char cancel_mark = 0x18;    // Esc
constexpr char tab_mark = 0x19;       // first byte of an entry buffer: Tab
constexpr char run_mark = 0x19;       // last byte of a switch text: run now
constexpr char list_mark = 0x19;      // alone from the directory browser: names listed
constexpr char selection_mark = 0x1B; // after a marked name in a browser listing

// The marks as they are read and written.
// A chooser's or a box's buffer after Esc.
constexpr bool cancelled(const char* buffer) {
    return buffer[0] == cancel_mark;
}
// A switch menu's text after Esc: the mark is its last character.
constexpr bool ends_cancelled(std::string_view switches) {
    return !switches.empty() && switches.back() == cancel_mark;
}
// The directory browser's answer when it wrote the marked names to a list file.
constexpr bool names_listed(const char* buffer) {
    return buffer[0] == list_mark && buffer[1] == '\0';
}
// The text a chooser hands back for Esc.
inline std::string cancel_text() {
    return std::string(1, cancel_mark);
}

// Buffer sizes, terminator included.
constexpr std::size_t path_field = 4352;  // a native path and some room
constexpr std::size_t list_field = 8704;  // a path plus a file list
constexpr std::size_t switch_field = 128; // 127 characters of switches
constexpr std::size_t command_field = 10;
constexpr std::size_t editor_field = 14; // 13 characters, as the editor box holds

// How fatal_error goes on after its box.
enum fatal_mode : int { fatal_continue = 0, fatal_exit = 1, fatal_restart = 2 };

// Buffer helpers: copy and append, cut at the buffer's capacity.
template <std::size_t N> void field_set(char (&buffer)[N], const char* text) {
    std::size_t i = 0;
    for (; text[i] != '\0' && i + 1 < N; ++i)
        buffer[i] = text[i];
    buffer[i] = '\0';
}
template <std::size_t N> void field_append(char (&buffer)[N], const char* text) {
    std::size_t i = std::strlen(buffer);
    for (std::size_t k = 0; text[k] != '\0' && i + 1 < N; ++k, ++i)
        buffer[i] = text[k];
    buffer[i] = '\0';
}
// True when the whole text fits after what the buffer holds.
template <std::size_t N> bool field_fits(const char (&buffer)[N], const char* text) {
    return std::strlen(buffer) + std::strlen(text) < N;
}
