// The exec of a forked child and its report: the parent learns why a program
// could not start through a close-on-exec pipe that closes by itself once
// the exec succeeded.
#pragma once
#include <string>
#include <vector>

namespace platform {

// The argument vector execv takes; the strings stay argv's.
std::vector<char*> exec_arguments(const std::vector<std::string>& argv);

// In the child: executes path, or writes errno to report_fd and ends with 127.
[[noreturn]] void exec_or_report(const std::string& path, const std::vector<char*>& args,
                                 int report_fd);

// In the parent, its write end closed: the child's exec errno, or 0 once the
// child executed. Closes report_fd.
int exec_report(int report_fd);

} // namespace platform
