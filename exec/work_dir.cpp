// The work directory and the small texts shared by the companion workflows.
#include "exec/work_dir.h"

#include "exec/echo_line.h"
#include "exec/runners.h"
#include "platform/console/console.h"
#include "platform/files/files.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

void create_work_dir() {
    const std::string path = work_dir_path();
    // The leftover must go before the directory is made, or old files would be scanned or shown
    // with the new ones. An empty path reaches neither call and ends in the fatal error.
    if (!path.empty() && platform::file_exists(path)) platform::remove_tree(path);
    if (path.empty() || !platform::make_directory(path))
        fatal_error("Directory: Failed to make temporary directory", fatal_exit);
}

void remove_work_dir() {
    const std::string path = work_dir_path();
    if (platform::remove_tree(path)) return;
    platform::console_write(echo_text("Directory: Not all of " + path + " could be removed") +
                            "\n");
    wait_for_enter();
}

namespace {

constexpr const char* not_found = "Directory: Failed to find temporary directory";

} // namespace

std::string enter_work_dir() {
    // Read before the change, since afterwards it would name the work directory itself.
    // view_from_archive hands it to leave_work_dir before removing the tree.
    const std::string back = platform::current_directory();
    if (back.empty() || !platform::change_directory(work_dir_path()))
        fatal_error(not_found, fatal_exit);
    return back;
}

void leave_work_dir(const std::string& back) {
    if (!platform::change_directory(back)) fatal_error(not_found, fatal_exit);
}

std::string work_dir_target() {
    // The slash is added before quoting, so it stays inside the quotes when the path holds a
    // blank.
    return tail_word(work_dir_path() + "/");
}

std::string tail_word(const std::string& text) {
    // Empty text comes back empty, not as a pair of quotes as target_word gives.
    if (text.find_first_of(" \t") == std::string::npos) return text;
    return "\"" + text + "\"";
}

std::string program_argument(const std::string& name) {
    // "-r.txt" becomes "./-r.txt", still the same file.
    return !name.empty() && name[0] == '-' ? "./" + name : name;
}

std::string full_path(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    std::string directory = platform::current_directory();
    // In "/" the name "x" gives "/x", without a doubled slash.
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory + name;
}

void tell_missing(const std::string& message) {
    platform::console_write(echo_text(message) + "\n");
    // Restoring the menu screen is left to the caller.
    wait_for_enter();
}
