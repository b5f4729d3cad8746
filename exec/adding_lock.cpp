#include "exec/adding_lock.h"

#include "archive/archive_name.h"
#include "exec/echo_line.h"
#include "platform/console/clock.h"
#include "platform/console/console.h"
#include "platform/programs/dos_names.h"

#include <vector>

namespace {

// The commands that write files into the archive; the runners get the
// command word alone ("a", "m -jf"...).
bool adds_files(const std::string& command) {
    const std::string word = command.substr(0, command.find(' '));
    return word == "a" || word == "f" || word == "m" || word == "u";
}

} // namespace

std::string written_archive(const std::string& archive) {
    const std::vector<std::string> words = platform::split_command_tail(archive);
    if (words.empty()) return archive;
    return archive_file_name(words.front());
}

adding_lock::adding_lock(const std::string& command, const std::string& archive) {
    if (!adds_files(command)) return;
    lock_.emplace(written_archive(archive));
    // Without a lock file the command runs as it would without the lock.
    if (lock_->try_take() != platform::lock_result::busy) return;
    platform::console_write(
        echo_text("Waiting for " + written_archive(archive) + " used by another KIVOTAL") + "\n");
    while (lock_->try_take() == platform::lock_result::busy)
        platform::wait_one_tick();
}

void adding_lock::release() {
    if (lock_) lock_->release();
}
