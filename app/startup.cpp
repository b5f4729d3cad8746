#include "app/startup.h"

#include "app/banner.h"
#include "app/config_file.h"
#include "app/ctrl_break.h"
#include "exec/kept_edits.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

constexpr std::uint8_t backdrop_character = 0xB2;

void show_banner() {
    platform::cursor_hide();
    screen_save box = message_box(10, 22, banner_table);
    read_key();
    close_screen(box);
    platform::cursor_show();
}

} // namespace

void start_up(int argument_count) {
    session_state_t& s = session_state;
    s.start_video_mode = static_cast<std::int16_t>(platform::video_config());
    platform::set_video_mode(platform::video_mode_colour_text);

    find_config();
    if (s.config_path[0] != '\0') read_config(s.config_path);

    install_break_handling();
    // Device failures are recorded by the platform's file calls themselves and
    // never prompt, so there is no separate critical-error handler to install.

    s.start_drive = static_cast<std::int16_t>(platform::current_drive());
    s.drive_count = static_cast<std::int16_t>(platform::select_drive(s.start_drive));
    field_set(s.start_dir, platform::current_directory().c_str());

    // The private directory of the temporary names. One that is refused (a
    // link, another user's) must not be written into: the run stops here.
    if (!platform::prepare_temp_dir())
        fatal_error("Directory: Failed to make temporary directory", fatal_exit);
    // A slot taken again was a run's that ended: an edit it left goes to the
    // user's kept edits before the clean-up. A slot made just now is empty.
    if (!platform::temp_slot_is_new()) {
        keep_edits_of_an_ended_run();
        remove_temp_names();
    }

    fill_rect_char(1, 1, platform::screen_rows, platform::screen_columns, backdrop_character);

    if (argument_count < 2) show_banner();
    if (argument_count > 1) s.preselected_archive[0] = '\0';
}
