// DOS program names and command tails on Linux: the places and stand-ins of
// the name lookup, the tail joined and split as the DOS C run-time splits it,
// and the command service's reading of a line. Pure functions; the callers do
// the file tests.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Arguments 1 onward, each preceded by one blank (argument 0 is not part of it).
std::string join_command_tail(const std::vector<std::string>& arguments);

// Blanks and tabs separate words; double quotes group and are removed, so
// "" is an empty word. Any other character is taken as it stands.
std::vector<std::string> split_command_tail(const std::string& tail);

// The directories of PATH that are searched, in order: absolute ones only. An
// empty element, "." or any other relative one names the current directory or
// a place below it, where an archive can have left a program.
std::vector<std::string> path_directories(const std::string& path_variable);

// A name with its drive: "C:" (any case) is dropped, as C: is the one drive;
// another drive, or nothing left, names no program.
std::optional<std::string> without_drive(const std::string& name);

// What does a DOS program's work on Linux, tried in order once the DOS name
// itself is not found: the command in an environment variable, a program
// along PATH, or one of this project's programs installed beside the running one.
struct stand_in {
    enum class source { variable, path, beside_program };
    source from = source::path;
    std::string name;
    bool operator==(const stand_in&) const = default;
};
// For "EDIT.COM", "LIST.COM", "SCAN.EXE", "ARJSORT.COM", "REARJ.EXE",
// "ARJ.EXE" and "KIVOTAL.EXE" in any case; empty for every other name.
std::vector<stand_in> linux_stand_ins(const std::string& dos_name);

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
