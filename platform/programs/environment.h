// The process environment, inherited by child programs.
#pragma once
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> env_get(const char* name);
// False when the environment has no room (never on Linux short of memory).
bool env_set(const char* name, const char* value);
void env_unset(const char* name);

} // namespace platform
