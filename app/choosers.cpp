// The archive and file choosers: a browser first, the typed box on Tab, and
// back to the browser on Tab from the box.
#include "app/choosers.h"

#include "app/chooser_services.h"
#include "app/typed_boxes.h"
#include "archive/archive_browser.h"
#include "compose/entry_field.h"
#include "compose/switch_menu.h"
#include "platform/files/files.h"
#include "select/dir_browser.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

#include <cstring>

namespace {

constexpr std::size_t typed_field = 64;
constexpr const char* quote_refused = "Archive: A name with a double quote cannot go to ARJ";

template <std::size_t N> void typed_box(const char* const* table, char (&buffer)[N]) {
    boxed_prompt(8, 7, table, buffer, typed_field, false);
}

// The command tail drops double quotes, so a browsed path holding one would
// name another archive: the user is told, and the browser shows again.
bool refused_path(char* buffer) {
    if (buffer[0] == '\0' || cancelled(buffer) || std::strchr(buffer, '"') == nullptr) return false;
    fatal_error(quote_refused, fatal_continue);
    buffer[0] = '\0';
    return true;
}

// Files on disk through the browser in its add-list mode.
void choose_disk_names(const char* wildcard) {
    char(&list)[list_field] = session_state.file_list;
    for (;;) {
        field_append(list, chooser_services_in_use().dir_browser(browse_add, wildcard).c_str());
        if (list[0] == '\0') {
            typed_box(include_list_box, list);
            if (list[0] != tab_mark) return;
            list[0] = '\0';
            continue;
        }
        if (names_listed(list)) field_set(list, list_file_reference(add_list_path()).c_str());
        return;
    }
}

} // namespace

std::string list_file_reference(const std::string& path) {
    // Appended: optimised GCC 12 sees a false overlap in "!" + a string.
    std::string reference = "!";
    reference += quoted_if_blank(path);
    return reference;
}

// A double quote or a leading "-" sends the name through the list file.
std::string archived_name_argument(const std::string& name) {
    if (arj_plain_word(name))
        return quoted_if_blank(arj_literal_path(name)); // a stored "*" selects that name only
    if (append_selection("", name, browse_extract)) return list_file_reference(extract_list_path());
    fatal_error(selection_list_failure, fatal_continue);
    return cancel_text();
}

// One line of the extract list: arj reads it with " -p", so it selects that
// entry alone, not every entry of its name in every directory.
std::string exact_entry_argument(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : name.substr(0, slash);
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    if (append_selection(directory, last, browse_extract))
        return list_file_reference(extract_list_path());
    fatal_error(selection_list_failure, fatal_continue);
    return cancel_text();
}

void choose_preselected_archive() {
    char(&archive)[path_field] = session_state.preselected_archive;
    for (;;) {
        archive[0] = '\0';
        field_append(archive,
                     chooser_services_in_use().dir_browser(browse_archive, "*.ARJ").c_str());
        if (refused_path(archive)) continue;
        if (cancelled(archive)) {
            archive[0] = '\0';
            return;
        }
        if (archive[0] == '\0') typed_box(archive_names_box, archive);
        if (archive[0] == tab_mark) continue;
        if (cancelled(archive)) archive[0] = '\0';
        return;
    }
}

void choose_archive() {
    session_state_t& s = session_state;
    if (s.preselected_archive[0] != '\0') {
        field_set(s.archive_name, s.preselected_archive);
        return;
    }
    for (;;) {
        field_append(s.archive_name,
                     chooser_services_in_use().dir_browser(browse_archive, "*.ARJ").c_str());
        if (refused_path(s.archive_name)) continue;
        if (s.archive_name[0] == '\0') typed_box(archive_names_box, s.archive_name);
        if (s.archive_name[0] != tab_mark) return;
        s.archive_name[0] = '\0';
    }
}

void choose_convert_archives() {
    session_state_t& s = session_state;
    for (;;) {
        field_append(s.archive_name,
                     chooser_services_in_use().dir_browser(browse_convert, "archive").c_str());
        if (refused_path(s.archive_name)) continue;
        if (s.archive_name[0] == '\0') typed_box(archive_names_box, s.archive_name);
        if (s.archive_name[0] != tab_mark) return;
        s.archive_name[0] = '\0';
    }
}

void choose_archived_files(char (&target)[list_field]) {
    session_state_t& s = session_state;
    for (;;) {
        switch (chooser_services_in_use().archive_browser(browse_extract, s.archive_name)) {
        case archive_names_listed:
            field_append(target, list_file_reference(extract_list_path()).c_str());
            return;
        case archive_cancelled:
        case archive_not_opened:
            field_set(target, cancel_text().c_str());
            return;
        case archive_name_at_cursor: {
            // The browser leaves the name in file_list.
            const std::string name = exact_entry_argument(s.file_list);
            if (&target != &s.file_list) s.file_list[0] = '\0';
            field_set(target, name.c_str());
            return;
        }
        default:
            typed_box(include_list_box, target);
            if (cancelled(target)) {
                s.archive_name[0] = '\0';
                return;
            }
            if (target[0] != tab_mark) return;
            target[0] = '\0';
        }
    }
}

void choose_disk_files() {
    choose_disk_names("*.*");
}

void choose_disk_archives() {
    choose_disk_names("*.ARJ");
}

std::string archive_argument(const char* archive) {
    if (!platform::file_exists(archive)) return archive;
    return quoted_if_blank(archive);
}
