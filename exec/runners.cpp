// The four ARJ runners: the quick runner of the Fast menu, the four-part
// runner, printing and disk backup through the command service.
#include "exec/runners.h"

#include "exec/adding_lock.h"
#include "exec/echo_line.h"
#include "exec/list_match.h"
#include "exec/long_command.h"
#include "exec/password_mask.h"
#include "exec/print_target.h"
#include "platform/console/console.h"
#include "state/session_state.h"
#include "ui/fatal_error.h"

#include <cstring>
#include <string>

void run_arj_quick(const char* command, const char* archive) {
    prepare_child_screen();
    make_swap_dir();
    echo_command(std::string("ARJ ") + command + " " + archive);
    {
        const adding_lock lock(command, archive);
        run_arj_words({"ARJ", command, archive});
    }
    remove_swap_dir();
    wait_for_enter();
    restore_menu_screen();
}

void run_arj_command(const char* command, const char* given_switches, const char* archive,
                     const char* files) {
    // What arj gets is what is echoed and counted.
    const std::string with_match = list_match_switches(given_switches, files);
    const char* switches = with_match.c_str();
    prepare_child_screen();
    echo_command(std::string("ARJ ") + command + " " + mask_password(switches) + " " + archive +
                 " " + files);
    const std::size_t sum =
        std::strlen(command) + std::strlen(switches) + std::strlen(archive) + std::strlen(files);
    adding_lock lock(command, archive);
    if (sum > command_line_limit) {
        platform::console_write("\nCommand line length = " + std::to_string(sum) + "\n");
        run_long_arj_command(command, switches, archive, files,
                             given_switches == session_state.switch_text);
        return;
    }
    make_swap_dir();
    run_arj_words({"ARJ", command, switches, archive, files});
    lock.release();
    remove_swap_dir();
    wait_for_enter();
    restore_menu_screen();
}

namespace {

constexpr const char* quote_refused = "Command: A double quote cannot go to ARJ here";
constexpr const char* target_read_refused = "Print: The target is a file this command reads";

// A command processor line is not cut at 127 characters: a cut line would
// name another file or device.
// The backup adds to its archive: it waits for another instance adding there.
void run_composed_line(const std::string& line, const std::string& adds_to = std::string()) {
    prepare_child_screen();
    echo_command(mask_password(line));
    {
        const adding_lock lock(adds_to.empty() ? "" : "a", adds_to);
        run_shell_line(line);
    }
    wait_for_enter();
    restore_menu_screen();
}

} // namespace

void run_arj_print(const char* switches, const char* archive, const char* files,
                   const char* target) {
    // No quoting keeps a double quote inside one word of the line.
    if (std::strchr(target, '"') != nullptr) return fatal_error(quote_refused, fatal_continue);
    const std::string with_match = list_match_switches(switches, files);
    // The target is emptied before arj starts: the archive or a list file
    // would be lost to arj's error text.
    if (print_reads_target(with_match, archive, files, target))
        return fatal_error(target_read_refused, fatal_continue);
    run_composed_line(std::string("ARJ p") + with_match + " " + archive + " " + files + " > " +
                      target_word(target));
}

void run_arj_backup(const char* archive, const char* files, const char* switches) {
    run_composed_line(std::string("ARJ a ") + list_match_switches(switches, files) + " " + archive +
                          " " + files,
                      archive);
}
