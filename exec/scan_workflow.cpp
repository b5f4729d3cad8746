// Virus check with SCAN.EXE: the archive's files extracted into the work
// directory and scanned there. On Linux any file can be a program, and arj
// matches "*.COM" case-sensitively: every file of the archive is extracted.
#include "archive/volume_set.h"
#include "exec/echo_line.h"
#include "exec/extracted_sizes.h"
#include "exec/runners.h"
#include "exec/work_dir.h"
#include "exec/workflows.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/programs/process.h"
#include "state/temp_names.h"

#include <optional>
#include <string>
#include <vector>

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
    const int extracted =
        run_arj_words({"ARJ", "x", "-y", "-jf", volumes, archive_word, work_dir_target()});
    // A failed extraction (an encrypted file skipped gives 1) or a file cut
    // short leaves the scan incomplete: it would report a clean archive.
    const std::vector<short_file> cut =
        extracted != 0 ? std::vector<short_file>{}
                       : short_extractions_of(archive, work_dir_path(),
                                              platform::files_in_tree(work_dir_path()),
                                              extraction_form::with_paths);
    tell_short_files(cut);
    if (extracted != 0 || !cut.empty()) {
        wait_for_enter();
    } else {
        prepare_child_screen();
        platform::console_write(echo_text(std::string("Scanning files from ") + archive + "...") +
                                "\n\n");
        std::vector<std::string> words{work_dir_path()};
        if (scanner->path.ends_with("/clamscan")) words.insert(words.begin(), "-r");
        tell_signal_end("SCAN", platform::spawn_words(*scanner, words));
        wait_for_enter();
    }
    remove_work_dir();
    remove_swap_dir();
    restore_menu_screen();
}
