// ARJ commands longer than the 127 characters a command line allows.
#pragma once
#include <cstddef>
#include <string>

// The most a command's four texts may add up to (blanks between them not counted).
constexpr std::size_t command_line_limit = 127;

// The archive name relative to the current directory when it lies below it
// (names compared exactly: case matters on this file system); otherwise the
// whole name. A name in double quotes keeps its opening quote.
std::string working_archive_name(const std::string& archive, const std::string& current_dir);

// Shortens the archive name, moves the switches into ARJ_SW if still needed,
// runs ARJ and finishes the child frame; called after the echo and the length line.
// session_switches: the switches are session_state.switch_text (perhaps with
// the list file's " -p" after them), which then shows what was moved.
void run_long_arj_command(const char* command, const char* switches, const char* archive,
                          const char* files, bool session_switches);
