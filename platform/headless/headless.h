// The headless backend: an in-memory screen, scripted key codes, a fake clock
// and a mouse scripted as the terminal reports it. Tests install it and read
// the video buffer directly.
#pragma once
#include "platform/console/backend.h"
#include "platform/console/key_decoder.h"
#include "platform/console/terminal_mouse.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Thrown by exit_process under the headless backend, so a test sees the code.
struct headless_exit {
    int code;
};
// Thrown when a read waits for input and the script has run dry.
struct headless_script_exhausted {};

// One scripted event: a key code, or a mouse report as the terminal sends it.
struct scripted_event {
    enum kind_t { key, mouse, break_signal } kind = key;
    std::uint16_t code = 0; // key code
    mouse_report report;    // for kind mouse
};

class headless_backend final : public backend {
  public:
    // Script
    void push_key(std::uint16_t code);
    void push_keys(std::initializer_list<std::uint16_t> codes);
    void push_text(const std::string& text); // each byte a key
    // The mouse, through the same tracker as the terminal's reports. A click
    // is a press and a release on the cell (row, column from 1); both buttons:
    // left down, right down, right up, left up.
    void push_mouse_report(const mouse_report& report);
    void push_click(int row, int column, mouse_click::button_t button = mouse_click::left);
    void push_mouse_motion(int row, int column); // the pointer moved, no button down
    void push_wheel(int row, int column, bool up);
    void push_break();
    // Called when the script is empty and input is awaited; may push more.
    std::function<void()> on_input_exhausted;

    // Fake clock; on_tick runs after each tick slept, the screen presented.
    std::uint32_t clock = 0;
    std::function<void()> on_tick;
    bool mouse = true;           // whether the terminal reports the mouse
    bool can_full_screen = true; // false: no usable terminal
    bool colour = true;

    // What the program did
    int mode = 0xFF;
    std::string console; // everything written to standard output
    int bells = 0;
    int presents = 0;
    std::vector<std::uint8_t> last_presented;
    // Called after each frame presented, as the terminal would have shown it.
    std::function<void()> on_present;

    int enter_full_screen() override;
    void leave_full_screen() override;
    void clear_user_screen() override;
    void present(const std::uint8_t* cells, const cursor_state& cursor) override;
    bool pump_input(input_state& input, int timeout_ms) override;
    bool has_mouse() override { return mouse; }
    std::uint32_t ticks() override { return clock; }
    void sleep_tick() override;
    static constexpr std::uint32_t ticks_per_day_value = 0x1800B0;
    void console_write(std::string_view text) override { console.append(text); }
    void bell() override { ++bells; }
    [[noreturn]] void exit_process(int code) override;

    std::size_t pending_events() const { return script_.size(); }

  private:
    std::deque<scripted_event> script_;
    mouse_tracker tracker_;
};

// Installs a fresh headless backend, resets the platform's screen, text output
// and input state, and returns it for scripting.
headless_backend& use_headless();

// Test helpers on the video buffer: cell (row, column) from 1.
std::uint8_t cell_char(int row, int column);
std::uint8_t cell_attr(int row, int column);
// The characters of a row (columns from..to inclusive) as CP437 bytes.
std::string row_text(int row, int from = 1, int to = 80);

} // namespace platform
