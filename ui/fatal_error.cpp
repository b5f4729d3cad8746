// The fatal error report: a box with the message, a key, the terminal given
// back, then the mode decides: exit with code 1, start over, or go on.
#include "ui/fatal_error.h"

#include "state/session_state.h"
#include "ui/menu_table.h"
#include "ui/screen.h"

#include "platform/console.h"
#include "platform/signals.h"
#include "platform/text_output.h"
#include "platform/video.h"

#include <string>
#include <string_view>

namespace {

constexpr const char* fatal_table[] = {
    " Fatal KIVOTAL error ",
    "                                                        ", // 56 blanks for the message
    " Any key to exit... ", nullptr};
constexpr std::size_t message_room = 56;

void show_box(const char* message) {
    const display_settings& d = session_state.display;
    // Drawn without a saved screen (the box is never taken down), so a report
    // of a failed allocation cannot fail again here.
    draw_table(10, 10, fatal_table);
    platform::text_color(d.choices_color);
    platform::text_background(d.background_color);
    platform::text_goto(11, 12);
    platform::text_write(std::string_view(message).substr(0, message_room));
    read_key();
}

} // namespace

void fatal_error(const char* message, fatal_mode mode) {
    // The terminal may have been given back (a child's frame); the box needs
    // full-screen mode. Without a usable terminal there is no box and no key.
    if (!in_text_mode()) platform::set_video_mode(platform::video_mode_colour_text);
    const bool shown = in_text_mode();
    if (shown) show_box(message);

    if (mode == fatal_continue) {
        // The program goes on drawing its menus, so it keeps the full screen,
        // cleared as a fresh text mode would be.
        if (shown) {
            platform::text_color(7);
            platform::text_background(0);
            platform::clear_screen();
        }
        platform::cursor_show();
        return;
    }
    if (shown) {
        platform::set_video_mode(session_state.start_video_mode);
        platform::clear_screen();
    }
    platform::cursor_show();
    if (mode == fatal_restart) throw fatal_restart_request{};

    platform::console_write("KIVOTAL exited on fatal error...\n");
    platform::console_write(std::string("Error noted! ") + message + "\n");
    platform::exit_process(1);
}
