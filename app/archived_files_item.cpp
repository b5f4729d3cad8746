// Name change, Remove paths and Test: an archive, files inside it and one
// switch menu; the command runs after the pull-down closed.
#include "app/cancel_item.h"
#include "app/choosers.h"
#include "app/misc_items.h"
#include "state/session_state.h"
#include "ui/fatal_error.h"

namespace {

constexpr const char* switch_like = "Archive: A name beginning with \"-\" is a switch to ARJ";

} // namespace

bool archive_taken() {
    const char* archive = session_state.archive_name;
    if (archive[0] == '\0' || archive[0] == cancel_mark) return false;
    if (archive[0] != '-') return true;
    fatal_error(switch_like, fatal_continue);
    return false;
}

void archived_files_item(const char* command, switch_menu_fn menu) {
    session_state_t& s = session_state;
    choose_archive();
    if (!archive_taken()) return cancel_item();
    choose_archived_files(s.file_list);
    if (s.archive_name[0] == '\0' || s.file_list[0] == cancel_mark) return cancel_item();
    const std::string switches = run_option_menu(menu);
    if (!switches.empty() && switches.back() == cancel_mark) return cancel_item();
    field_append(s.switch_text, switches.c_str());
    field_set(s.command_text, command);
}
