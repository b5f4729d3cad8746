// A file that an interrupt, a termination or a hang-up must not leave behind:
// while one is named here, SIGINT, SIGTERM and SIGHUP remove it before the
// program ends as the signal would have ended it. A signal the program was
// started with ignored stays ignored.
#pragma once
#include <string>

namespace platform {

// Names the file (one at a time; a later name takes the place of the first).
void remove_on_signal(const std::string& path);
// Forgets it: the file was renamed or removed.
void keep_on_signal();

} // namespace platform
