// Convert files with REARJ.EXE: Debian's rearj, which takes "-" switches and
// dies without a work directory of its own, so it always gets "-w" and a fresh
// directory in the private temporary directory.
#include "exec/echo_line.h"
#include "exec/runners.h"
#include "exec/work_dir.h"
#include "exec/workflows.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "platform/programs/dos_names.h"
#include "platform/programs/process.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// rearj hands a name to its archivers on a command line of its own that
// splits it at a blank ("Error unpacking"): such a name is told and left out.
std::string names_rearj_can_convert(const char* archives) {
    std::string kept;
    for (const std::string& word : platform::split_command_tail(archives)) {
        if (word.find_first_of(" \t") != std::string::npos) {
            platform::console_write(
                echo_text("REARJ: Cannot convert a name holding a blank: " + word) + "\n");
            continue;
        }
        if (!kept.empty()) kept += ' ';
        kept += word;
    }
    return kept;
}

} // namespace

void convert_archives(const char* given_archives, const char* options) {
    prepare_child_screen();
    const std::optional<platform::program_found> rearj = platform::locate_program("REARJ.EXE");
    if (!rearj) {
        tell_missing("REARJ.EXE: Not found (rearj)");
        return restore_menu_screen();
    }
    const std::string archives = names_rearj_can_convert(given_archives);
    if (archives.empty()) {
        wait_for_enter();
        return restore_menu_screen();
    }
    const std::string directory = rearj_dir_path();
    if (!directory.empty() && platform::file_exists(directory)) platform::remove_tree(directory);
    if (directory.empty() || !platform::make_directory(directory))
        fatal_error("Directory: Failed to make temporary directory", fatal_exit);
    std::string switches = options;
    switches.erase(0, switches.find_first_not_of(" \t"));
    if (!switches.empty()) switches += ' ';
    switches += tail_word("-w" + directory);
    echo_command("REARJ " + switches + " " + archives);
    run_child(rearj->path, {"REARJ", switches, archives});
    wait_for_enter();
    platform::remove_tree(directory);
    restore_menu_screen();
}
