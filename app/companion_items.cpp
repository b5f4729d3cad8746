// The lines of the Read, Misc and Shell pull-downs that run programs besides
// arj: the viewer, the sorter, the virus scanner, the editor, rearj and the
// shell.
#include "app/companion_items.h"

#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/menu_lines.h"
#include "compose/rearj_options.h"
#include "exec/dos_shell.h"
#include "state/session_state.h"
#include "ui/menu.h"

#include <cstdint>

namespace {

const char* const sort_key_popup[] = {
    " Sort by: ",           "Attribute", "CRC value", "Date/time of file", "Extension", "Filename",
    "Ratio of Compression", "Pathname",  "Size",      pull_down_footer,    nullptr};
constexpr const char sort_keys[] = "ACDEFOPS";
const char* const sort_order_popup[] = {" Select ", "Normal", "Reverse", "", nullptr};

// The choice of a popup, closed at once; 0 for Esc.
std::int16_t popup_choice(menu_table table) {
    std::int16_t choice = 0;
    screen_save popup = popup_menu(10, 42, table, choice);
    close_screen(popup);
    return choice;
}

} // namespace

void view_item(const pull_down_line&) {
    session_state_t& s = session_state;
    chooser_services_in_use().view_from_archive(s.switch_text, s.archive_name, s.file_list);
    leave_pull_down();
}

void edit_item(const pull_down_line&) {
    session_state_t& s = session_state;
    chooser_services_in_use().edit_in_archive(s.switch_text, s.archive_name, s.file_list);
    leave_pull_down();
}

void order_item(const pull_down_line&) {
    session_state_t& s = session_state;
    const std::int16_t key = popup_choice(sort_key_popup);
    if (key == 0) return cancel_item();
    s.sort_key = sort_keys[key - 1];
    const std::int16_t order = popup_choice(sort_order_popup);
    if (order == 0) return cancel_item();
    s.sort_order = order == 1 ? 'N' : 'R';
    chooser_services_in_use().sort_archive(s.archive_name, s.sort_key, s.sort_order);
    leave_pull_down();
}

void scan_item(const pull_down_line&) {
    chooser_services_in_use().scan_archive(session_state.archive_name);
    leave_pull_down();
}

void convert_item(const pull_down_line&) {
    session_state_t& s = session_state;
    chooser_services_in_use().convert_archives(archive_argument(s.archive_name).c_str(),
                                               rearj_switches_for_linux(s.switch_text).c_str());
    leave_pull_down();
}

void shell_item(const pull_down_line&) {
    dos_shell();
    leave_pull_down();
}
