// Bytes the terminal gets when the program's own menus move: the menu bar's
// highlight going one item along, and the Quit menu's bar going one item down.
// The frames are drawn by the real menus on the headless screen and handed to
// the terminal writer, as the terminal backend would.
#include "platform/console/terminal_writer.h"
#include "platform/console/video.h"
#include "platform/headless/headless.h"
#include "state/session_state.h"
#include "ui/menu.h"
#include "ui/screen.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::colour_mode;
using platform::terminal_frame;

const char* const bar_text =
    "  <KIVOTAL>  Fast  Add  Extract  List  Read  Misc  Shell  Config  Quit  ";
const char* const quit_table[] = {" Quit? ", "No", "Yes", "", nullptr};

terminal_frame current_frame() {
    terminal_frame f;
    std::memcpy(f.cells, platform::video_buffer(), platform::video_buffer_bytes);
    f.cursor = platform::cursor();
    return f;
}

// Runs a menu on the headless screen with one moving key, keeping the frame
// shown before the key and the one after it.
template <typename Menu>
std::vector<terminal_frame> frames_around(key_code move, key_code leave, Menu menu) {
    platform::headless_backend& screen = platform::use_headless();
    session_state = session_state_t{};
    platform::set_video_mode(platform::video_mode_colour_text);
    fill_rect_char(1, 1, 25, 80, 0xB2);
    std::vector<terminal_frame> frames;
    screen.on_input_exhausted = [&] {
        frames.push_back(current_frame());
        screen.push_key(frames.size() == 1 ? move : leave);
    };
    menu();
    return frames;
}

void report(benchmark::State& state, const std::vector<terminal_frame>& frames, colour_mode mode) {
    const platform::writer_options options{mode, true};
    // The terminal as the frame before the key left it.
    platform::terminal_pen shown;
    platform::frame_update(nullptr, frames[0], options, shown);
    std::size_t bytes = 0;
    for (auto _ : state) {
        platform::terminal_pen pen = shown;
        const std::string out = platform::frame_update(&frames[0], frames[1], options, pen);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void menu_bar_moves_one_item(benchmark::State& state, colour_mode mode) {
    const auto frames = frames_around(keys::right, keys::esc, [] {
        std::int16_t item = 2;
        screen_save saved = menu_bar(1, 4, bar_text, item);
    });
    report(state, frames, mode);
}

void quit_menu_moves_one_item(benchmark::State& state, colour_mode mode) {
    const auto frames = frames_around(keys::down, keys::esc, [] {
        std::int16_t choice = 0;
        sideways_move moved = sideways_move::none;
        screen_save box = pick_menu(2, 65, quit_table, choice, moved);
        close_screen(box);
    });
    report(state, frames, mode);
}

// Each move in the colour modes of an 8-colour, 16-colour, 256-colour and 24-bit terminal.
#define KV_IN_EVERY_MODE(move)                                                                     \
    BENCHMARK_CAPTURE(move, ansi8, colour_mode::ansi8);                                            \
    BENCHMARK_CAPTURE(move, ansi16, colour_mode::ansi16);                                          \
    BENCHMARK_CAPTURE(move, vga256, colour_mode::vga256);                                          \
    BENCHMARK_CAPTURE(move, vga_rgb, colour_mode::vga_rgb)

KV_IN_EVERY_MODE(menu_bar_moves_one_item);
KV_IN_EVERY_MODE(quit_menu_moves_one_item);

} // namespace
