#include "app/program.h"

#include "app/main_loop.h"
#include "app/startup.h"
#include "platform/console/signals.h"
#include "platform/console/video.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

void shut_down() {
    remove_temp_names();
    platform::set_video_mode(session_state.start_video_mode);
    platform::clear_screen();
    platform::exit_process(0);
}

void run_program(int argument_count) {
    for (;;) {
        try {
            start_up(argument_count);
            main_loop();
            break;
        } catch (const fatal_restart_request&) {
            // The interrupted command and its screens are abandoned; the
            // start-up runs again as with an argument, so without the banner.
            argument_count = 2;
        }
    }
    shut_down();
}
