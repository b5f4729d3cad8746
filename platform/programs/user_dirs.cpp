// The user's configuration and state directories.
#include "platform/programs/user_dirs.h"

#include "platform/programs/environment.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {
namespace {

// A relative XDG variable is ignored, as the rules say; so is a relative HOME.
std::string base_dir(const char* variable, const char* below_home) {
    const std::string xdg = env_get(variable).value_or("");
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/kivotal";
    const std::string home = env_get("HOME").value_or("");
    if (home.empty() || home[0] != '/') return std::string();
    // The slash test keeps a HOME of "/" from giving a doubled slash: the result is
    // "/.config/kivotal".
    return home + (home.back() == '/' ? "" : "/") + below_home + "/kivotal";
}

// stat follows links, so a link to a directory counts as one.
bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string user_config_dir() {
    return base_dir("XDG_CONFIG_HOME", ".config");
}

std::string user_state_dir() {
    return base_dir("XDG_STATE_HOME", ".local/state");
}

bool make_user_dir(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    // The search starts after the leading slash, so the root is never made; "/a/b" makes "/a",
    // then "/a/b" when no slash is left.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // A doubled or trailing slash gives a part ending in "/", already made in the step before.
        // EEXIST is passed over even for a plain file, so the final check decides.
        if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0700) != 0 &&
            errno != EEXIST)
            return false;
        if (slash == std::string::npos) break;
    }
    return is_directory(path);
}

} // namespace platform
