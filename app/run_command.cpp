/*
 * Passes the session's command, switch and file texts to the chooser services as they stand, the
 * archive name through archive_argument first.
 */
#include "app/run_command.h"

#include "app/chooser_services.h"
#include "app/choosers.h"
#include "state/session_state.h"

void run_gathered_command() {
    const session_state_t& s = session_state;
    chooser_services_in_use().run_arj_command(
        s.command_text, s.switch_text, archive_argument(s.archive_name).c_str(), s.file_list);
}
