// Inside the platform: starting one child program and waiting for it, shared
// by the swapping spawn, the command service and the interactive shell.
#pragma once
#include "platform/console/child_signals.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// A regular file with execute permission: a program that can be started.
bool is_program_file(const std::string& path);

// Runs path with argv (argv[0] included); the child's standard output goes to
// output_fd when it is not -1. The child leads a process group of its own,
// which owns the terminal while it runs (when the terminal was the program's)
// and gets Ctrl-C, SIGINT, SIGTERM and SIGHUP; the terminal's modes and
// foreground group are put back afterwards. Returns -1
// (errno set) when the child cannot start, else the DOS status word: exit code
// in the low byte, termination kind in the high (1 after Ctrl-C, 2 after any
// other signal, which then stands in the low byte).
int run_program(const std::string& path, const std::vector<std::string>& argv, int output_fd = -1,
                child_kind kind = child_kind::program);

// Like run_program, the child's standard output piped into the program at
// reader_path (argv reader_argv), which runs beside it; both are waited for.
int run_program_into(const std::string& path, const std::vector<std::string>& argv,
                     const std::string& reader_path, const std::vector<std::string>& reader_argv);

// Like run_program, for a child whose output shows names stored in archives
// (arj, rearj, arjsort): when standard input and output are a terminal it
// runs on a pseudo-terminal of its own, leading a session there, and its
// output reaches the terminal with control bytes other than CR, LF, BS, BEL
// and TAB shown as "?"; keys, Ctrl-C included, and the window size pass
// through. Otherwise it is run_program.
int run_program_relayed(const std::string& path, const std::vector<std::string>& argv);
// Whether the program (a DOS name or a path) is arj, rearj or arjsort, which
// are run relayed.
bool shows_stored_names(const std::string& program);
// Whether a child can be relayed: standard input and output are a terminal.
bool relay_possible();

// The DOS status word of an ended child, which is reaped.
int reap_child(pid_t pid);
// After the children of one run: a SIGTERM or SIGHUP that came meanwhile ends
// the program now that the terminal is the program's again; else the result,
// errno set to error when it is not 0.
int children_done(int result, int error);

} // namespace platform
