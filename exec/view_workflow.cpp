// Read a file with LIST.COM: arj extracts the files into the work directory,
// the viewer shows them, the directory goes. The viewer is left by the user,
// so no Enter follows it.
#include "exec/echo_line.h"
#include "exec/extracted_sizes.h"
#include "exec/list_match.h"
#include "exec/password_mask.h"
#include "exec/runners.h"
#include "exec/work_dir.h"
#include "exec/workflows.h"
#include "platform/files/files.h"
#include "platform/programs/process.h"
#include "state/temp_names.h"

#include <optional>
#include <string>
#include <vector>

void view_from_archive(const char* switches, const char* archive, const char* files) {
    prepare_child_screen();
    // A Linux pager: PAGER, sensible-pager (pager, more), less.
    const std::optional<platform::program_found> viewer = platform::locate_program("LIST.COM");
    if (!viewer) {
        tell_missing("LIST.COM: No viewer found (PAGER, sensible-pager, less)");
        return restore_menu_screen();
    }
    create_work_dir();
    const std::string archive_word = tail_word(archive);
    // A list file's names select their own entries only.
    const std::string matched = list_match_switches(switches, files);
    echo_command("ARJ e " + mask_password(matched) + " " + archive_word + " " + work_dir_target() +
                 " " + files);
    make_swap_dir();
    const int extracted =
        run_arj_words({"ARJ", "e", matched, archive_word, work_dir_target(), files});
    if (extracted != 0) {
        wait_for_enter();
    } else {
        // A Linux program does not expand "*.*": the viewer gets the names,
        // but none that arj left short (a full disk).
        std::vector<std::string> names = platform::files_in_tree(work_dir_path());
        const std::vector<short_file> cut =
            short_extractions_of(archive, work_dir_path(), names, extraction_form::without_paths);
        for (const short_file& f : cut)
            std::erase(names, f.name);
        for (std::string& name : names)
            name = program_argument(name);
        if (!cut.empty()) {
            tell_short_files(cut);
            wait_for_enter();
        }
        const std::string back = enter_work_dir();
        // With no names a pager would wait for its standard input.
        if (!names.empty()) {
            // The viewer's own screen is gone with it: its end is told on ours.
            const int shown = platform::spawn_words(*viewer, names);
            if (ended_by_signal(shown)) {
                prepare_child_screen();
                tell_signal_end(viewer->path.substr(viewer->path.rfind('/') + 1), shown);
                wait_for_enter();
            }
        }
        leave_work_dir(back);
    }
    remove_work_dir();
    remove_swap_dir();
    restore_menu_screen();
}
