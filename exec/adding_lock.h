// While a command adds files to an archive, no other instance of the program
// adds to the same archive: arj locks an archive that exists, but two that
// make the same new archive at once each write their own, and the moves of
// the one that loses delete files that were never stored.
#pragma once
#include "platform/files/path_lock.h"

#include <optional>
#include <string>

class adding_lock {
  public:
    // For an adding command (a, f, m, u) takes the lock on the archive arj
    // writes, first telling on the child screen when another instance holds
    // it and waiting until it is given back. Other commands take nothing.
    adding_lock(const std::string& command, const std::string& archive);
    // Gives it back before the user reads arj's output.
    void release();

  private:
    std::optional<platform::path_lock> lock_;
};

// The archive arj writes for the archive text: its first word, with ".arj"
// after a name without an extension.
std::string written_archive(const std::string& archive);
