// What the platform's writers of whole files share: writing every byte of a
// buffer, and the file a replacement goes to.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Writes all n bytes, going on after EINTR and short writes; false on a failure.
bool write_all(int fd, const void* data, std::size_t n);

// A link is replaced at its target, so the link itself stays.
std::string replaced_path(const std::string& path);

} // namespace platform
