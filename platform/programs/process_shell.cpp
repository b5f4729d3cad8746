// The interactive shell of "Shell to DOS": COMSPEC, else SHELL, else /bin/sh,
// started with an empty command tail; bash may be given an rc file instead.
#include "platform/programs/environment.h"
#include "platform/programs/process.h"
#include "platform/programs/process_run.h"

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
    const std::optional<program_found> found = locate_program(shell_name());
    return found && is_bash(found->path);
}

int interactive_shell(const std::string& bash_rc_file) {
    const std::string shell = shell_name();
    if (!bash_rc_file.empty()) {
        const std::optional<program_found> found = locate_program(shell);
        if (found && found->words.empty() && is_bash(found->path))
            return run_program(found->path, {found->path, "--rcfile", bash_rc_file, "-i"}, -1,
                               child_kind::interactive_shell);
    }
    // Looked up as the swapping spawn looks up a program; no words at all.
    const std::optional<program_found> found = locate_program(shell);
    if (!found) {
        errno = ENOENT;
        return -1;
    }
    std::vector<std::string> argv{found->path};
    argv.insert(argv.end(), found->words.begin(), found->words.end());
    return run_program(found->path, argv, -1, child_kind::interactive_shell);
}

} // namespace platform
