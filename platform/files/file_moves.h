// Moving a file to a name that must be new: an edit kept for the user is
// never written over an earlier one.
#pragma once
#include <string>

namespace platform {

enum class move_result { moved, exists, failed };

// Moves the file at from to to, which must not exist yet; across file systems
// (the temporary directory on tmpfs, the user's state directory on disk) by
// a copy, synced, before the original goes. The new file has mode 0600.
move_result move_to_new_name(const std::string& from, const std::string& to);

// Copies the regular file at from to to, which must not exist yet, with
// from's mode, synced; false with nothing left at to on a failure.
bool copy_to_new_file(const std::string& from, const std::string& to);

// Syncs from, then renames it over to (within one file system); a link at to is replaced
// at its target, so the link itself stays.
bool rename_over(const std::string& from, const std::string& to);

} // namespace platform
