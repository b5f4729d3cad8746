// One instance of the program as far as the four-part runner goes, for tests
// that need two at once: its own process, private temporary directory and
// headless screen. Arguments: command, switches, archive, files, the file
// that gets what the instance wrote on its screen.
#include "exec/runners.h"
#include "platform/console/video.h"
#include "platform/headless/headless.h"
#include "state/session_state.h"
#include "state/temp_names.h"

#include <fstream>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 6) return 2;
    platform::headless_backend& screen = platform::use_headless();
    screen.on_tick = [] { ::usleep(2000); }; // a tick takes time, as on the terminal
    session_state.start_video_mode = platform::video_mode_user;
    remove_temp_names();
    screen.push_key(13); // "Press ENTER to continue:"
    int code = 0;
    try {
        run_arj_command(argv[1], argv[2], argv[3], argv[4]);
    } catch (const platform::headless_exit& e) {
        code = 10 + e.code;
    }
    std::ofstream(argv[5]) << screen.console;
    return code;
}
