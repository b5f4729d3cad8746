// The interactive shell of "Shell to DOS": COMSPEC, else SHELL, else /bin/sh,
// started with an empty command tail; bash may be given an rc file instead.
#include "platform/environment.h"
#include "platform/process.h"
#include "platform/process_run.h"

#include <cerrno>

namespace platform {
namespace {

std::string shell_name() {
    std::string shell = env_get("COMSPEC").value_or("");
    if (shell.empty()) shell = env_get("SHELL").value_or("");
    if (shell.empty()) shell = "/bin/sh";
    return shell;
}

// Started under another name (sh) bash is a POSIX shell and reads no rc file.
bool is_bash(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return path.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, "bash") == 0;
}

} // namespace

bool interactive_shell_is_bash() {
    const std::optional<std::string> path = locate_program(shell_name());
    return path && is_bash(*path);
}

int interactive_shell(const std::string& bash_rc_file) {
    const std::string shell = shell_name();
    if (!bash_rc_file.empty()) {
        const std::optional<std::string> path = locate_program(shell);
        if (path && is_bash(*path))
            return run_program(*path, {*path, "--rcfile", bash_rc_file, "-i"}, -1,
                               child_kind::interactive_shell);
    }
    // Looked up as the swapping spawn looks up a program; no words at all.
    const std::optional<std::string> path = locate_program(shell);
    if (!path) {
        errno = ENOENT;
        return -1;
    }
    return run_program(*path, {*path}, -1, child_kind::interactive_shell);
}

} // namespace platform
