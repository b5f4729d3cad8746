// Join two or more ARJ files: the archive joined into, the archives chosen on
// disk, or every archive "*.ARJ" names in the current directory.
#include "app/cancel_item.h"
#include "app/choosers.h"
#include "app/line_gatherer.h"
#include "app/misc_items.h"
#include "archive/archive_name.h"
#include "compose/command_options.h"
#include "compose/switch_menu.h"
#include "exec/long_command.h"
#include "platform/files/files.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

#include <cstring>
#include <vector>

namespace {

constexpr const char* none_to_join = "Archive: No *.ARJ archive here to join";

std::string full_path(const std::string& name) {
    if (!name.empty() && name[0] == '/') return name;
    std::string directory = platform::current_directory();
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory + name;
}

// Whether name is the file ARJ opens for the target.
bool names_target(const std::string& name, const std::string& target) {
    return full_path(name) == archive_file_name(full_path(target));
}

// ARJ matches "*.ARJ" case-sensitively, so the names are found here, the DOS
// way; the target is left out, hidden names never come (ARJ spins on them).
std::vector<std::string> archives_here(const std::string& target) {
    std::vector<std::string> names;
    platform::directory_search search;
    for (bool found = search.find_first("", "*.ARJ", 0); found; found = search.find_next())
        if (!names_target(search.entry().name, target)) names.push_back(search.entry().name);
    return names;
}

// The names as words of the command line, or through the add list when one of
// them is no plain word or they would not fit the command line.
bool join_list(const std::vector<std::string>& names, std::size_t room) {
    std::string words;
    bool plain = true;
    for (const std::string& name : names) {
        plain = plain && arj_plain_word(name);
        if (!words.empty()) words += ' ';
        words += quoted_if_blank(arj_literal_name(name));
    }
    if (plain && words.size() <= room) {
        field_set(session_state.file_list, words.c_str());
        return true;
    }
    for (const std::string& name : names)
        if (!append_selection("", name, browse_add)) {
            fatal_error(selection_list_failure, fatal_continue);
            return false;
        }
    field_set(session_state.file_list, list_file_reference(add_list_path()).c_str());
    return true;
}

} // namespace

namespace {

// No archives chosen: every archive "*.ARJ" names here but the target.
bool every_archive_here() {
    session_state_t& s = session_state;
    if (s.file_list[0] == '\0') {
        const std::vector<std::string> names = archives_here(s.archive_name);
        if (names.empty()) {
            fatal_error(none_to_join, fatal_continue);
            return false;
        }
        // What the command line holds besides "j" and the archive.
        const std::size_t used = 1 + archive_argument(s.archive_name).size();
        if (!join_list(names, used < command_line_limit ? command_line_limit - used : 0))
            return false;
    }
    s.switch_text[0] = '\0';
    return true;
}

} // namespace

void join_item(const pull_down_line& line) {
    if (!gather_line(line, every_archive_here)) return cancel_item();
    field_set(session_state.command_text, line.command);
}
