// The Add pull-down: archive, files, then the Add switch menus; ARJ runs with
// all four texts.
#include "app/add_menu.h"

#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/item_pull_down.h"
#include "state/session_state.h"
#include "compose/option_chain.h"

#include <string>

namespace {

const char* const add_table[] = {" Create/Add/Update archive",
                                 "Add",
                                 "Freshen archive",
                                 "Move files to archive",
                                 "Update archive",
                                 " Up Dn Ltr Enter Esc ",
                                 nullptr};
const char* const add_command[] = {"a", "f", "m", "u"};
constexpr int freshen_archive = 2;

bool cancelled(const char* buffer) {
    return buffer[0] == cancel_mark;
}

void carry_out(int choice) {
    session_state_t& s = session_state;
    choose_archive();
    if (s.archive_name[0] == '\0' || cancelled(s.archive_name)) return cancel_item();
    if (choice == freshen_archive) {
        choose_archived_files(s.file_list);
        if (s.archive_name[0] == '\0' || cancelled(s.file_list)) return cancel_item();
    } else {
        choose_disk_files();
        if (cancelled(s.file_list)) return cancel_item();
    }
    std::string switches = add_option_chain();
    if (!switches.empty() && switches.back() == cancel_mark) return cancel_item();
    field_append(s.switch_text, switches.c_str());
    field_set(s.command_text, add_command[choice - 1]);
}

void run_four_part() {
    session_state_t& s = session_state;
    chooser_services_in_use().run_arj_command(s.command_text, s.switch_text,
                                              archive_argument(s.archive_name).c_str(),
                                              s.file_list);
}

} // namespace

void add_menu() {
    run_item_pull_down(2, 18, add_table, carry_out, run_four_part);
}
