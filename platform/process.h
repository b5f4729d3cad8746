// Child programs: the swapping spawn, the command service and the interactive shell.
#pragma once
#include <string>
#include <vector>

namespace platform {

// The kit's swap directory setting (a path, or several separated by ";").
void set_swap_path(const std::string& path);

// Runs program (a DOS name, looked up as given, then along PATH, then in lower case
// without its extension) with arguments 1 onward joined into a command tail and
// split the DOS way; argument 0 is not passed. Mode 0 waits. Returns -1 when the
// child cannot start, else exit code in the low byte and termination kind in the high.
int swap_spawn(int mode, const std::string& program, const std::vector<std::string>& arguments);

// The run-time library's command service: the line is split and run without a
// shell, "> target" handled here (PRN, LPT1-3, NUL, CON, COM1-4, or a file).
int command_service(const std::string& line);

// The interactive shell of "Shell to DOS": COMSPEC, else SHELL, else /bin/sh,
// with an empty command tail. Given an rc file, a bash starts as
// "bash --rcfile <file> -i" instead (its words not split, so any path works).
int interactive_shell(const std::string& bash_rc_file = {});
// Whether that shell is bash: the program found is named "bash".
bool interactive_shell_is_bash();

} // namespace platform
