// Virus check with SCAN.EXE: the archive's files extracted into the work
// directory and scanned there. On Linux any file can be a program, and arj
// matches "*.COM" case-sensitively: every file of the archive is extracted.
#include "archive/volume_set.h"
#include "exec/echo_line.h"
#include "exec/runners.h"
#include "exec/work_dir.h"
#include "exec/workflows.h"
#include "platform/console/console.h"
#include "platform/programs/process.h"
#include "state/temp_names.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int name_not_found = 1;

} // namespace

void scan_archive(const char* archive) {
    prepare_child_screen();
    const std::optional<platform::program_found> scanner = platform::locate_program("SCAN.EXE");
    if (!scanner) {
        tell_missing("SCAN.EXE: No virus scanner is installed (clamscan)");
        return restore_menu_screen();
    }
    create_work_dir();
    const std::string archive_word = tail_word(archive);
    // With paths, so that two files of one name in different directories are
    // both scanned; as found (-jf), since plain x hangs on a root ".top".
    // A volume of a set: -v, so that a file continuing into the next volume
    // is scanned whole (the check takes no switches of its own).
    const std::string volumes = archive_is_volume(archive) ? "-v" : "";
    echo_command("ARJ x -y -jf " + (volumes.empty() ? "" : volumes + " ") + archive_word + " " +
                 work_dir_target());
    make_swap_dir();
    const int extracted = platform::swap_spawn(
        0, "ARJ.EXE", {"ARJ", "x", "-y", "-jf", volumes, archive_word, work_dir_target()});
    // arj gives 1 for an archive without files: the scan still runs, on nothing.
    if (extracted != 0 && extracted != name_not_found) {
        wait_for_enter();
    } else {
        prepare_child_screen();
        platform::console_write(echo_text(std::string("Scanning files from ") + archive + "...") +
                                "\n\n");
        std::vector<std::string> words{work_dir_path()};
        if (scanner->path.ends_with("/clamscan")) words.insert(words.begin(), "-r");
        platform::spawn_words(*scanner, words);
        wait_for_enter();
    }
    remove_work_dir();
    remove_swap_dir();
    restore_menu_screen();
}
