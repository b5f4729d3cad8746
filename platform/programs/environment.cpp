// The process environment.
#include "platform/programs/environment.h"

#include <cstdlib>

namespace platform {

// A variable set to nothing gives an empty string, not nullopt.
std::optional<std::string> env_get(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool env_set(const char* name, const char* value) {
    // The 1 lets setenv replace a value already there.
    return ::setenv(name, value, 1) == 0;
}

void env_unset(const char* name) {
    ::unsetenv(name);
}

} // namespace platform
