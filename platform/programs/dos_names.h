// DOS program names and command tails on Linux: the name lookup, the tail
// joined and split as the DOS C run-time splits it, and the command service's
// reading of a line. Pure functions; the callers do the file tests.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Arguments 1 onward, each preceded by one blank (argument 0 is not part of it).
std::string join_command_tail(const std::vector<std::string>& arguments);

// Blanks and tabs separate words; double quotes group and are removed, so
// "" is an empty word. Any other character is taken as it stands.
std::vector<std::string> split_command_tail(const std::string& tail);

// The paths tried for a DOS program name, in order: the name as given
// (relative to the current directory, then in each PATH directory), then its
// last part in lower case without its extension (again the current directory
// first, then PATH). A name beginning with "/" or a drive letter is not looked
// for along PATH; "C:" stands for the one drive, other drives name nothing.
std::vector<std::string> program_candidates(const std::string& name,
                                            const std::string& path_variable);

// The first candidate that the test accepts (an executable file, for the caller).
std::optional<std::string> find_program(const std::string& name, const std::string& path_variable,
                                        const std::function<bool(const std::string&)>& is_program);

// A line for the command service: the program's words and an output target.
struct command_line {
    std::vector<std::string> words; // the program name first
    bool redirected = false;
    bool append = false; // ">>" rather than ">"
    std::string target;  // empty with redirected: ">" stood at the end
};
// The output goes to the word after the last ">" (or ">>") that stands alone
// outside double quotes; every other character, ">" and "|" included, belongs
// to a word. Words after the target stay arguments, as DOS keeps them.
command_line parse_command_line(const std::string& line);

// Where an output target leads: a DOS device name (any case, an optional
// trailing colon) or a file.
enum class output_device { file, printer, null_device, console, serial };
struct output_target {
    output_device device = output_device::file;
    std::string path; // the file, or "/dev/ttyS<n>" for a serial port
};
output_target classify_target(const std::string& target);

} // namespace platform
