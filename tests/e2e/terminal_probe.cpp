// A small program over the platform layer for the end-to-end tests of the
// terminal backend: it draws glyphs and colours, shows every key code and the
// mouse's clicks, and leaves by the ways the program can leave.
//   q: quit (exit 7)   c: a pretend child ("Press ENTER to continue:")
//   x: crash (SIGSEGV) Ctrl-C: the break procedure (exit 5)
#include "platform/console/backend.h"
#include "platform/console/console.h"
#include "platform/console/keyboard.h"
#include "platform/console/signals.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"

#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::deque<std::string> last_keys;
std::deque<std::string> last_clicks; // L, R or B (both), then row,column

void put(int row, int column, int colour, int background, const std::string& text) {
    platform::text_color(colour);
    platform::text_background(background);
    platform::text_goto(row, column);
    platform::text_write(text);
}

void draw() {
    platform::text_color(7);
    platform::text_background(0);
    platform::clear_screen();
    put(1, 1, 14, 1,
        "KV PROBE mode=" + std::to_string(platform::video_config()) +
            " mouse=" + std::to_string(platform::input().mouse_present ? 1 : 0));
    std::string glyphs;
    for (int b : {0x01, 0x02, 0x03, 0x10, 0x1B, 0x7F, 0xB0, 0xB2, 0xC9, 0xCD, 0xBB, 0xDB, 0xE1})
        glyphs += static_cast<char>(b);
    put(2, 1, 7, 0, glyphs);
    put(2, 20, 15, 1, "BRIGHT"); // 0x1F
    put(2, 30, 30, 4, "BLINK");  // 0xCE: blinking yellow on red
    put(2, 40, 0, 7, "REVERSE"); // 0x70
    std::string keys = "keys:";
    for (const auto& k : last_keys)
        keys += " " + k;
    put(3, 1, 7, 0, keys);
    std::string clicks = "clicks:";
    for (const auto& c : last_clicks)
        clicks += " " + c;
    put(4, 1, 7, 0, clicks);
    put(25, 80, 10, 0, "Z"); // the bottom-right cell must not scroll the screen
    platform::text_goto(5, 3);
}

void on_break() {
    platform::set_video_mode(platform::video_mode_user);
    platform::console_write("Break signaled!\n");
    platform::exit_process(5);
}

void on_termination() {
    std::ofstream("cleaned") << "yes\n";
}

void pretend_child() {
    platform::set_video_mode(platform::video_mode_user);
    platform::console_write("child here\nPress ENTER to continue:");
    while (platform::key_read() != 13) {
    }
    platform::console_write("\n");
    platform::set_video_mode(platform::video_mode_colour_text);
}

} // namespace

int main() {
    std::ofstream("probe.pid") << getpid() << "\n";
    platform::install_break_handler(on_break);
    platform::install_termination_cleanup(on_termination);
    platform::set_video_mode(platform::video_mode_colour_text);
    if (platform::video_config() == platform::video_mode_user) {
        platform::console_write("no usable terminal\n");
        // With no terminal a wait for Enter still ends.
        platform::console_write(platform::key_read() == 13 ? "enter\n" : "other\n");
        platform::exit_process(1);
    }
    platform::cursor_shape(0x0007);
    for (;;) {
        draw();
        platform::wait_input();
        while (platform::click_waiting()) {
            const platform::mouse_click click = platform::click_read();
            const char* button = click.button == platform::mouse_click::left    ? "L"
                                 : click.button == platform::mouse_click::right ? "R"
                                                                                : "B";
            std::string shown = button;
            shown += std::to_string(click.row) + "," + std::to_string(click.column);
            last_clicks.push_back(shown);
            if (last_clicks.size() > 8) last_clicks.pop_front();
        }
        while (platform::key_waiting()) {
            int code = platform::key_read();
            if (code == 0) code = platform::key_read() << 8;
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(code));
            last_keys.push_back(hex);
            if (last_keys.size() > 14) last_keys.pop_front();
            if (code == 'q') {
                platform::set_video_mode(platform::video_mode_user);
                platform::console_write("probe done\n");
                platform::exit_process(7);
            }
            if (code == 'c') pretend_child();
            if (code == 'x') std::raise(SIGSEGV);
        }
    }
}
