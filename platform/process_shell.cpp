// The interactive shell of "Shell to DOS": COMSPEC, else SHELL, else /bin/sh,
// started with an empty command tail.
#include "platform/environment.h"
#include "platform/process.h"

namespace platform {

int interactive_shell() {
    std::string shell = env_get("COMSPEC").value_or("");
    if (shell.empty()) shell = env_get("SHELL").value_or("");
    if (shell.empty()) shell = "/bin/sh";
    return swap_spawn(0, shell, {shell});
}

} // namespace platform
