// The headless backend: in-memory screen, scripted input, fake clock.
#include "platform/headless/headless.h"

#include "platform/console/text_output.h"
#include "platform/console/video.h"

#include <cstring>

namespace platform {

void headless_backend::push_key(std::uint16_t code) {
    script_.push_back({scripted_event::key, code, 0, 0});
}
void headless_backend::push_keys(std::initializer_list<std::uint16_t> codes) {
    for (const auto c : codes)
        push_key(c);
}
void headless_backend::push_text(const std::string& text) {
    for (const char ch : text)
        push_key(static_cast<std::uint8_t>(ch));
}
void headless_backend::push_mouse_move(int dx, int dy) {
    script_.push_back({scripted_event::mouse_move, 0, dx, dy});
}
void headless_backend::push_mouse_press(int button) {
    script_.push_back({scripted_event::mouse_press, static_cast<std::uint16_t>(button), 0, 0});
}
void headless_backend::push_break() {
    script_.push_back({scripted_event::break_signal, 0, 0, 0});
}

int headless_backend::enter_full_screen() {
    if (!can_full_screen) return mode = video_mode_user;
    return mode = colour ? video_mode_colour_text : video_mode_mono_text;
}
void headless_backend::leave_full_screen() {
    mode = video_mode_user;
}
void headless_backend::clear_user_screen() {
    console += "\f";
}

void headless_backend::present(const std::uint8_t* cells, const cursor_state&) {
    ++presents;
    last_presented.assign(cells, cells + video_buffer_bytes);
}

// Scripted events reach the program only when it waits: a non-blocking poll
// sees nothing new, so keys pushed for later are not swallowed by a flush.
bool headless_backend::pump_input(input_state& in, int timeout_ms) {
    if (timeout_ms == 0) return false;
    if (script_.empty() && on_input_exhausted) on_input_exhausted();
    if (script_.empty()) throw headless_script_exhausted{};
    const scripted_event e = script_.front();
    script_.pop_front();
    switch (e.kind) {
    case scripted_event::key:
        in.keys.push_back(e.code);
        break;
    case scripted_event::mouse_move:
        in.motion_x += e.dx;
        in.motion_y += e.dy;
        break;
    case scripted_event::mouse_press:
        if (e.code == 0 || e.code == 2) ++in.presses[0];
        if (e.code == 1 || e.code == 2) ++in.presses[1];
        break;
    case scripted_event::break_signal:
        record_break();
        break;
    }
    return true;
}

void headless_backend::sleep_tick() {
    clock = (clock + 1) % ticks_per_day_value;
    if (on_tick) on_tick();
}

void headless_backend::exit_process(int code) {
    throw headless_exit{code};
}

headless_backend& use_headless() {
    auto b = std::make_unique<headless_backend>();
    headless_backend& ref = *b;
    install_backend(std::move(b));
    reset_text_output();
    return ref;
}

std::uint8_t cell_char(int row, int column) {
    return video_buffer()[((row - 1) * screen_columns + (column - 1)) * 2];
}
std::uint8_t cell_attr(int row, int column) {
    return video_buffer()[((row - 1) * screen_columns + (column - 1)) * 2 + 1];
}
std::string row_text(int row, int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c)
        s += static_cast<char>(cell_char(row, c));
    return s;
}

} // namespace platform
