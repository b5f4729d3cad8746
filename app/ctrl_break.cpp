/*
 * Restores the screen before the break message, since clearing later would wipe it; termination
 * signals get only the removal of temporary names.
 */
#include "app/ctrl_break.h"

#include "platform/console/console.h"
#include "platform/console/signals.h"
#include "platform/console/video.h"
#include "state/session_state.h"
#include "state/start_dir.h"
#include "state/temp_names.h"

void ctrl_break_handler() {
    platform::set_video_mode(session_state.start_video_mode);
    platform::clear_screen();
    platform::cursor_show();
    return_to_start_dir();
    platform::console_write("Break signaled!");
    remove_temp_names();
    // Ends the process, so the clean-up has to come before it.
    platform::exit_process(5);
}

void install_break_handling() {
    platform::install_break_handler(ctrl_break_handler);
    platform::install_termination_cleanup(remove_temp_names);
}
