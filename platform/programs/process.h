// Child programs: the swapping spawn, the command service and the interactive shell.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The kit's swap directory setting (a path, or several separated by ";").
void set_swap_path(const std::string& path);

// Runs program (a DOS name, looked up as locate_program does) with arguments 1 onward joined into a
// command tail and split the DOS way; argument 0 is not passed. Mode 0 waits. Returns -1 when the
// child cannot start, else exit code in the low byte and termination kind in the high.
int swap_spawn(int mode, const std::string& program, const std::vector<std::string>& arguments);
// The system's name of a signal that ended a child ("Killed" for 9).
std::string signal_description(int signal_number);

// The run-time library's command service: the line is split and run without a
// shell, "> target" handled here (PRN, LPT1-3, NUL, CON, COM1-4, or a file).
int command_service(const std::string& line);

// The interactive shell of "Shell to DOS": COMSPEC, else SHELL, else /bin/sh,
// with an empty command tail. Given an rc file, a bash starts as
// "bash --rcfile <file> -i" instead (its words not split, so any path works).
int interactive_shell(const std::string& bash_rc_file = {});
// Whether that shell is bash: the program found is named "bash".
bool interactive_shell_is_bash();

// A program found: its absolute path and the words that go before the
// caller's (an EDITOR of "vim -u NONE" gives "-u" and "NONE").
struct program_found {
    std::string path;
    std::vector<std::string> words;
};

// A DOS program: a name holding "/" is used as given; any other is looked for
// along PATH alone, never in the current directory, as that name in any case
// with its extension, then as the Linux program that does its work (for
// "EDIT.COM" VISUAL, EDITOR, sensible-editor; see dos_names.h). A name the user
// set ("vim") is looked for as it stands.
std::optional<program_found> locate_program(const std::string& name);
// A program of this project installed beside the running one.
std::optional<std::string> locate_beside_program(const std::string& name);
// Runs the program at path with its words as they are (no command tail), and
// waits; the result as swap_spawn gives it.
int spawn_words(const std::string& path, const std::vector<std::string>& words);
// The same with a program found, its own words first.
int spawn_words(const program_found& program, const std::vector<std::string>& words);

} // namespace platform
