// Bytes the terminal gets per frame: a highlight that moves versus a full repaint.
// The "bytes" counter is the figure that matters; the time is per frame built.
#include "platform/console/terminal_writer.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using platform::colour_mode;
using platform::frame_update;
using platform::terminal_frame;
using platform::writer_options;

void paint(terminal_frame& f, int row, int from, int to, std::uint8_t attribute) {
    for (int c = from; c <= to; ++c)
        f.cells[((row - 1) * 80 + (c - 1)) * 2 + 1] = attribute;
}

// A menu screen: backdrop of dark shade, a boxed pull-down with items.
terminal_frame menu_screen() {
    terminal_frame f;
    for (int i = 0; i < platform::video_buffer_bytes; i += 2) {
        f.cells[i] = 0xB2;
        f.cells[i + 1] = 0x17;
    }
    for (int r = 2; r <= 12; ++r)
        for (int c = 10; c <= 40; ++c) {
            f.cells[((r - 1) * 80 + (c - 1)) * 2] = (r == 2 || r == 12) ? 0xCD : 'a' + (c % 26);
            f.cells[((r - 1) * 80 + (c - 1)) * 2 + 1] = 0x1E;
        }
    f.cursor.visible = false;
    return f;
}

void run(benchmark::State& state, const terminal_frame* before, const terminal_frame& after,
         colour_mode mode) {
    const writer_options options{mode, true};
    // The terminal as the frame before left it.
    platform::terminal_pen shown;
    if (before != nullptr) frame_update(nullptr, *before, options, shown);
    std::size_t bytes = 0;
    for (auto _ : state) {
        platform::terminal_pen pen = shown;
        const std::string out = frame_update(before, after, options, pen);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// A highlight of 6 cells moves one row down: 12 cells change their attribute.
void highlight_6_cells(benchmark::State& state, colour_mode mode) {
    terminal_frame before = menu_screen();
    paint(before, 4, 12, 17, 0x70);
    terminal_frame after = menu_screen();
    paint(after, 5, 12, 17, 0x70);
    run(state, &before, after, mode);
}

// A menu item bar of 29 cells moves one row down.
void highlight_menu_row(benchmark::State& state, colour_mode mode) {
    terminal_frame before = menu_screen();
    paint(before, 4, 11, 39, 0x70);
    terminal_frame after = menu_screen();
    paint(after, 5, 11, 39, 0x70);
    run(state, &before, after, mode);
}

void full_repaint(benchmark::State& state, colour_mode mode) {
    const terminal_frame after = menu_screen();
    run(state, nullptr, after, mode);
}

// Each frame in the colour modes of an 8-colour, 16-colour, 256-colour and 24-bit terminal.
#define KV_IN_EVERY_MODE(frame)                                                                    \
    BENCHMARK_CAPTURE(frame, ansi8, colour_mode::ansi8);                                           \
    BENCHMARK_CAPTURE(frame, ansi16, colour_mode::ansi16);                                         \
    BENCHMARK_CAPTURE(frame, vga256, colour_mode::vga256);                                         \
    BENCHMARK_CAPTURE(frame, vga_rgb, colour_mode::vga_rgb)

KV_IN_EVERY_MODE(highlight_6_cells);
KV_IN_EVERY_MODE(highlight_menu_row);
KV_IN_EVERY_MODE(full_repaint);

} // namespace
