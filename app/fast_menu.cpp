// The Fast pull-down: an archive chooser and a command letter, run with no
// switches and no file names.
#include "app/fast_menu.h"

#include "app/cancel_item.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/item_pull_down.h"
#include "state/session_state.h"

namespace {

const char* const fast_table[] = {" ARJ Fast Operations ",     "Add (make) ARJ file with *.*",
                                  "Extract *.* from ARJ file", "Freshen an ARJ file",
                                  "List ARJ contents",         "Update an ARJ file",
                                  " Up Dn Ltr Enter Esc ",     nullptr};
// The command of each line; "l -jp+" makes ARJ pause at each screenful.
const char* const fast_command[] = {"a", "e", "f", "l -jp+", "u"};

void carry_out(int choice) {
    session_state_t& s = session_state;
    choose_archive();
    if (s.archive_name[0] == '\0' || s.archive_name[0] == cancel_mark) {
        cancel_item();
        return;
    }
    field_set(s.command_text, fast_command[choice - 1]);
}

void run_quick() {
    chooser_services_in_use().run_arj_quick(session_state.command_text,
                                            archive_argument(session_state.archive_name).c_str());
}

} // namespace

void fast_menu() {
    run_item_pull_down(2, 13, fast_table, carry_out, run_quick);
}
