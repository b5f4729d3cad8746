// Whether two names lead to one file.
#pragma once
#include <string>

namespace platform {

// True when both exist and are one file (the same device and inode: "./x",
// a hard link, a symbolic link to it), or when they are the same path once
// their directories are resolved (a name that does not exist yet).
bool same_file(const std::string& a, const std::string& b);

// The name with its directory resolved (absolute, no links, no "." or ".."
// in it); the last part stays as given, since it need not exist.
std::string resolved_path(const std::string& path);

} // namespace platform
