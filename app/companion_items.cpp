// The lines of the Read, Misc and Shell pull-downs that run programs besides
// arj: the viewer, the sorter, the virus scanner and the editor.
#include "app/companion_items.h"

#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/menu_lines.h"
#include "app/misc_items.h"
#include "compose/command_options.h"
#include "compose/option_chain.h"
#include "compose/rearj_options.h"
#include "exec/workflows.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "ui/menu.h"

#include <cstdint>
#include <string>

namespace {

// The eight choices between title and footer run parallel to sort_keys, so a choice moved here
// needs its letter moved there.
const char* const sort_key_popup[] = {
    " Sort by: ",           "Attribute", "CRC value", "Date/time of file", "Extension", "Filename",
    "Ratio of Compression", "Pathname",  "Size",      pull_down_footer,    nullptr};
constexpr const char sort_keys[] = "ACDEFOPS";
const char* const sort_order_popup[] = {" Select ", "Normal", "Reverse", "", nullptr};

// The choice of a popup, closed at once; 0 for Esc.
std::int16_t popup_choice(menu_table table) {
    // Zero is both the starting value and the answer for Esc, so callers test for it before using
    // the number as an index.
    std::int16_t choice = 0;
    screen_save popup = popup_menu(10, 42, table, choice);
    close_screen(popup);
    return choice;
}

// The archive, its names, the list switches, and the check that arj writes
// nothing outside the work directory; false when a step was cancelled.
bool gather_for_extraction(extract_form form) {
    session_state_t& s = session_state;
    choose_archive();
    // Stops on an empty name, a cancel or a name starting with "-"; the last of these has already
    // shown its message.
    if (!archive_taken()) return false;
    choose_archived_files(s.file_list);
    // The archive name is tested again because a cancel in the typed box of choose_archived_files
    // empties that field and leaves the mark in the list.
    if (s.archive_name[0] == '\0' || s.file_list[0] == cancel_mark) return false;
    const std::string switches = run_option_menu(list_options);
    // The switch menus report a cancel in the last character of their text, unlike the fields,
    // which carry it in the first.
    if (!switches.empty() && switches.back() == cancel_mark) return false;
    field_append(s.switch_text, switches.c_str());
    // The check comes last because it needs the final archive and file list. Its form has to match
    // how the caller's workflow extracts: without paths for "e", with them for "x".
    return chooser_services_in_use().extract_entries_safe(archive_argument(s.archive_name).c_str(),
                                                          s.file_list, form);
}

} // namespace

void view_item() {
    session_state_t& s = session_state;
    if (!gather_for_extraction(extract_form::drop_paths)) return cancel_item(); // "e"
    view_from_archive(s.switch_text, s.archive_name, s.file_list);
    // A non-empty command lets the pull-down close; cancel_item empties this field instead, so the
    // menu opens again.
    field_set(s.command_text, "%");
}

void edit_item() {
    session_state_t& s = session_state;
    if (!gather_for_extraction(extract_form::full_paths)) return cancel_item(); // "x"
    edit_in_archive(s.switch_text, s.archive_name, s.file_list);
    field_set(s.command_text, "%");
}

void order_item() {
    session_state_t& s = session_state;
    choose_archive();
    if (!archive_taken()) return cancel_item();
    const std::int16_t key = popup_choice(sort_key_popup);
    if (key == 0) return cancel_item();
    s.sort_key = sort_keys[key - 1];
    const std::int16_t order = popup_choice(sort_order_popup);
    if (order == 0) return cancel_item();
    // Esc has already returned, so order is 1 for "Normal" or 2 for "Reverse".
    s.sort_order = order == 1 ? 'N' : 'R';
    sort_archive(s.archive_name, s.sort_key, s.sort_order);
    field_set(s.command_text, "%");
}

void scan_item() {
    session_state_t& s = session_state;
    // Calls the browser directly, so a preselected archive is not used and no typed box follows:
    // an empty result counts as a cancel here, where choose_archive would open the box.
    field_append(s.archive_name,
                 chooser_services_in_use().dir_browser(browse_archive, "*.ARJ").c_str());
    if (!archive_taken()) return cancel_item();
    // Every entry is extracted for the scan.
    if (!chooser_services_in_use().extract_entries_safe(archive_argument(s.archive_name).c_str(),
                                                        "", extract_form::full_paths))
        return cancel_item();
    scan_archive(s.archive_name);
    field_set(s.command_text, "%");
}

void convert_item() {
    session_state_t& s = session_state;
    choose_convert_archives();
    if (!archive_taken()) return cancel_item();
    std::string options = rearj_options();
    // A cancel is tested before the run mark is removed, as either one sits at the end of the
    // text. The run mark must not reach switch_text.
    if (!options.empty() && options.back() == cancel_mark) return cancel_item();
    if (!options.empty() && options.back() == run_mark) options.pop_back();
    field_append(s.switch_text, options.c_str());
    // The switches are translated from switch_text, after the chosen options were appended to it.
    convert_archives(archive_argument(s.archive_name).c_str(),
                     rearj_switches_for_linux(s.switch_text).c_str());
    field_set(s.command_text, "%");
}
