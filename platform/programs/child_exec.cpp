/*
 * Carries an exec failure from child to parent as the raw bytes of one int, so both ends must
 * agree on its size; end of file with no bytes reads as success.
 */
#include "platform/programs/child_exec.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

// argv must outlive the result unchanged.
std::vector<char*> exec_arguments(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

void exec_or_report(const std::string& path, const std::vector<char*>& args, int report_fd) {
    ::execv(path.c_str(), args.data());
    // Saved first, since write may change errno.
    const int e = errno;
    [[maybe_unused]] const ssize_t written = ::write(report_fd, &e, sizeof e);
    ::_exit(127);
}

int exec_report(int report_fd) {
    int child_error = 0;
    ssize_t n;
    do {
        n = ::read(report_fd, &child_error, sizeof child_error);
    } while (n < 0 && errno == EINTR);
    ::close(report_fd);
    return n == static_cast<ssize_t>(sizeof child_error) ? child_error : 0;
}

} // namespace platform
