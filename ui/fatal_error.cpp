// The fatal error report: a box with the message, a key, the terminal given
// back, then the mode decides: exit with code 1, start over, or go on. In
// continue mode over the menus the screen under the box comes back instead.
#include "ui/fatal_error.h"

#include "state/session_state.h"
#include "ui/menu_table.h"
#include "ui/screen.h"
#include "ui/text_state.h"

#include "platform/code_page/cp437.h"
#include "platform/console/console.h"
#include "platform/console/signals.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"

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
    // The box itself saves nothing, so a report of a failed allocation cannot
    // fail again here.
    draw_table(10, 10, fatal_table);
    platform::text_color(d.choices_color);
    platform::text_background(d.background_color);
    platform::text_goto(11, 12);
    platform::text_write(std::string_view(message).substr(0, message_room));
    read_key();
}

// The caller goes on over the menus it had drawn: the whole screen, the text
// window, position and colours and the cursor are as they were before the box.
void report_over_the_menus(const char* message) {
    const text_state text = text_state::note();
    const platform::text_window_rect window = platform::text_window_now();
    const bool cursor_shown = platform::cursor_shown();
    screen_save under = save_screen(1, 1, platform::screen_rows, platform::screen_columns);
    platform::text_window(1, 1, platform::screen_rows, platform::screen_columns);
    show_box(message);
    close_screen(under);
    platform::text_window(window.top, window.left, window.bottom, window.right);
    text.put_back();
    if (cursor_shown)
        platform::cursor_show();
    else
        platform::cursor_hide();
}

} // namespace

void fatal_error(const char* message, fatal_mode mode) {
    if (mode == fatal_continue && in_text_mode()) {
        report_over_the_menus(message);
        return;
    }
    // The terminal may have been given back (a child's frame); the box needs
    // full-screen mode. Without a usable terminal there is no box and no key.
    if (!in_text_mode()) platform::set_video_mode(platform::video_mode_colour_text);
    const bool shown = in_text_mode();
    if (shown) show_box(message);

    if (mode == fatal_continue) {
        // No menu screen stood under the box: the program keeps the full
        // screen, cleared as a fresh text mode would be, and draws its menus.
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
    if (!shown) platform::report_terminal_refusal();
    platform::exit_process(1);
}

std::string message_naming(const std::string& text, const std::string& name) {
    std::string shown = platform::name_for_display(name);
    const std::size_t room = message_room > text.size() ? message_room - text.size() : 0;
    if (shown.size() > room && room > 3) {
        const std::size_t head = (room - 3) / 2;
        shown = shown.substr(0, head) + "..." + shown.substr(shown.size() - (room - 3 - head));
    }
    return text + shown;
}
