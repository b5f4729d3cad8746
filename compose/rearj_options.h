// The options of the REARJ conversion: one switch menu with REARJ's own
// switch syntax, and its sub-menu of archive types.
#pragma once
#include <string>

// Runs one opening at (2, 2); returns the option text and its end mark
// (cancel_mark or run_mark). The text, as the menu shows its options, begins
// each option with "/" and holds at most 127 characters before the mark.
std::string rearj_options();

// " /t" and the chosen type's suffix, or empty after Esc. Opens at (row,
// column) on its first row every time.
std::string convert_type_menu(int row, int column);

// The options for the Linux rearj, which reads "-" as its switch character:
// each word of the command tail that begins with "/" begins with "-" instead.
// Words are split as the tail is (blanks and tabs, double quotes group), so a
// "/" inside a value, quoted or after the option letter, stays.
std::string rearj_switches_for_linux(const std::string& options);
