// Comment ARJ files: the archive, then by the comment kind popup a header
// comment file, "..." (the archive's own comment typed at ARJ's prompt), a
// files comment file, or the files whose comments ARJ asks for one by one.
#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/misc_items.h"
#include "app/typed_boxes.h"
#include "archive/archive_browser.h"
#include "compose/command_options.h"
#include "compose/option_chain.h"
#include "compose/switch_menu.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

#include <cstdint>
#include <cstring>

namespace {

enum comment_kind : int { batch_archive = 1, manual_archive, batch_files, manual_files };

constexpr std::size_t wide_field = 64;
constexpr const char* quote_refused = "Comment: A name with a double quote cannot go to ARJ";

// A comment file as a switch (after a blank when it is not the first): one
// word however many blanks its name holds.
bool append_comment_file(const char* const box[], char (&file)[path_field], const char* prefix,
                         bool first) {
    if (!ask_box(12, 5, box, file, wide_field)) return false;
    if (std::strchr(file, '"') != nullptr) {
        fatal_error(quote_refused, fatal_continue);
        return false;
    }
    if (!first) field_append(session_state.switch_text, " ");
    field_append(session_state.switch_text, quoted_if_blank(prefix + std::string(file)).c_str());
    return true;
}

// The files whose comments ARJ asks for: the marks of the archive browser, or
// the include box, which starts from the name at the cursor.
bool choose_files_to_comment() {
    session_state_t& s = session_state;
    const int result = chooser_services_in_use().archive_browser(browse_extract, s.archive_name);
    if (result == archive_not_opened) return false;
    if (result == archive_names_listed) {
        field_set(s.file_list, list_file_reference(extract_list_path()).c_str());
        return true;
    }
    if (result == archive_name_at_cursor) {
        const std::string name = archived_name_argument(s.file_list);
        field_set(s.file_list, name.c_str());
        if (cancelled(s.file_list)) return false;
    }
    return ask_box(8, 7, include_list_box, s.file_list, wide_field);
}

// The steps of one kind; false when one was cancelled.
bool gather(int kind) {
    session_state_t& s = session_state;
    switch_menu_fn menu = comment_options;
    switch (kind) {
    case batch_archive:
        if (!append_comment_file(header_comment_file_box, s.header_comment_file, "-z", true))
            return false;
        break;
    case manual_archive:
        // A name that matches nothing: ARJ comments the archive alone.
        field_set(s.file_list, "...");
        break;
    case batch_files:
        if (!append_comment_file(header_comment_file_box, s.header_comment_file, "-z", true) ||
            !append_comment_file(files_comment_file_box, s.files_comment_file, "-jz", false))
            return false;
        menu = file_comment_options;
        break;
    default:
        if (!choose_files_to_comment()) return false;
        menu = file_comment_options;
    }
    const std::string switches = run_option_menu(menu);
    if (ends_cancelled(switches)) return false;
    field_append(s.switch_text, switches.c_str());
    return true;
}

} // namespace

void comment_item(const pull_down_line&) {
    session_state_t& s = session_state;
    std::int16_t kind = 0;
    screen_save popup = popup_menu(10, 42, comment_kind_popup, kind);
    const bool gathered = kind != 0 && gather(kind);
    close_screen(popup);
    if (!gathered) return cancel_item(); // Esc in the popup too: the Misc pull-down again
    field_set(s.command_text, "c");
}
