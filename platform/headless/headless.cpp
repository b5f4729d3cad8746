// The headless backend: in-memory screen, scripted input, fake clock.
#include "platform/headless/headless.h"

#include "platform/console/text_output.h"
#include "platform/console/video.h"

#include <cstring>

namespace platform {

void headless_backend::push_key(std::uint16_t code) {
    script_.push_back({scripted_event::key, code, {}});
}
void headless_backend::push_keys(std::initializer_list<std::uint16_t> codes) {
    for (const auto c : codes)
        push_key(c);
}
// The cast keeps a byte above 0x7F from being sign-extended: 0xE4 becomes key code 0x00E4, where a
// signed char would give 0xFFE4.
void headless_backend::push_text(const std::string& text) {
    for (const char ch : text)
        push_key(static_cast<std::uint8_t>(ch));
}
void headless_backend::push_mouse_report(const mouse_report& report) {
    script_.push_back({scripted_event::mouse, 0, report});
}
// xterm's button codes: 0 left, 2 right, 35 motion without a button, 64 and 65 the wheel.
void headless_backend::push_click(int row, int column, mouse_click::button_t button) {
    if (button == mouse_click::both) {
        push_mouse_report({0, column, row, false});
        push_mouse_report({2, column, row, false});
        push_mouse_report({2, column, row, true});
        push_mouse_report({0, column, row, true});
        return;
    }
    const int code = button == mouse_click::left ? 0 : 2;
    push_mouse_report({code, column, row, false});
    push_mouse_report({code, column, row, true});
}
void headless_backend::push_mouse_motion(int row, int column) {
    push_mouse_report({35, column, row, false});
}
void headless_backend::push_wheel(int row, int column, bool up) {
    push_mouse_report({up ? 64 : 65, column, row, false});
}
void headless_backend::push_break() {
    script_.push_back({scripted_event::break_signal, 0, {}});
}

// A new tracker drops whatever earlier reports left in it. The mode returned is also kept in mode;
// without a usable terminal it is the user screen's, whatever colour says.
int headless_backend::enter_full_screen() {
    tracker_ = mouse_tracker{};
    if (!can_full_screen) return mode = video_mode_user;
    return mode = colour ? video_mode_colour_text : video_mode_mono_text;
}
void headless_backend::leave_full_screen() {
    mode = video_mode_user;
}
void headless_backend::clear_user_screen() {
    console += "\f";
}

// The frame is counted and copied before on_present runs, so the callback can read both. cells
// must hold video_buffer_bytes bytes.
void headless_backend::present(const std::uint8_t* cells, const cursor_state&) {
    ++presents;
    last_presented.assign(cells, cells + video_buffer_bytes);
    if (on_present) on_present();
}

// Scripted events reach the program only when it waits: a non-blocking poll
// sees nothing new, so keys pushed for later are not swallowed by a flush.
bool headless_backend::pump_input(input_state& in, int timeout_ms) {
    if (timeout_ms == 0) return false;
    // The callback may refill the script, hence the second test for empty; if it pushed nothing,
    // the throw ends a wait that could never finish.
    if (script_.empty() && on_input_exhausted) on_input_exhausted();
    if (script_.empty()) throw headless_script_exhausted{};
    // Taken by value, since pop_front destroys the element.
    const scripted_event e = script_.front();
    script_.pop_front();
    switch (e.kind) {
    case scripted_event::key:
        in.waiting.emplace_back(e.code);
        break;
    case scripted_event::mouse:
        // With the mouse off the report is still used up and the call returns true, but the input
        // state stays as it was.
        if (mouse) apply_mouse_report(tracker_, e.report, in);
        break;
    case scripted_event::break_signal:
        record_break();
        break;
    }
    return true;
}

void headless_backend::sleep_tick() {
    // The last tick of the day, 1573039, is followed by 0; on_tick already sees the new value.
    clock = (clock + 1) % ticks_per_day_value;
    if (on_tick) on_tick();
}

void headless_backend::exit_process(int code) {
    throw headless_exit{code};
}

headless_backend& use_headless() {
    auto b = std::make_unique<headless_backend>();
    // The reference is taken while b still owns the object; after the move b is null.
    headless_backend& ref = *b;
    install_backend(std::move(b));
    reset_text_output();
    return ref;
}

std::uint8_t cell_char(int row, int column) {
    // Two bytes a cell, character then attribute, row after row: at 80 columns, row 2, column 3
    // lies at (1 * 80 + 2) * 2 = 164.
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
