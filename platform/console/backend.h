// The backend behind the screen, keyboard, mouse, clock and standard output:
// the terminal for the program, the headless one for tests. The platform owns
// the one backend in use.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

namespace platform {

// A click of the terminal's mouse on a cell of the 80 x 25 screen, (row,
// column) from 1. The terminal's pointer is absolute: the cell is where it points.
struct mouse_click {
    enum button_t { left, right, both } button = left; // both: pressed together
    int row = 0;
    int column = 0;
};

// One thing waiting to be read: a key code, or a click (key 0, which no key
// gives).
struct input_item {
    input_item() = default;
    // Implicit, so that a key code or a click can be queued as it is.
    input_item(std::uint16_t code) : key(code) {}
    input_item(const mouse_click& c) : click(c) {}
    std::uint16_t key = 0;
    mouse_click click;
    bool is_click() const { return key == 0; }
};

// What the keyboard and the mouse hold between polls.
struct input_state {
    std::deque<input_item> waiting; // keys and clicks in the order they came
    int pending_scan = -1;          // the scan code still owed after a 0 from key_read
    bool mouse_present = false;
};

struct cursor_state {
    bool visible = true;
    std::uint16_t shape = 0x0607;
    int row = 1;    // screen row of the text cursor, from 1
    int column = 1; // screen column, from 1
};

class backend {
  public:
    virtual ~backend() = default;

    // Full-screen mode in: returns the mode reached (3, 7, or video_mode_user when
    // the terminal cannot do it). Out: the terminal as it was.
    virtual int enter_full_screen() = 0;
    virtual void leave_full_screen() = 0;
    // Clears the terminal in the user's mode.
    virtual void clear_user_screen() = 0;

    // Shows the cells (25 x 80 x 2 bytes) and the cursor; sends only what changed.
    virtual void present(const std::uint8_t* cells, const cursor_state& cursor) = 0;

    // Reads what the terminal has sent into the input state; waits at most
    // timeout_ms (-1 without limit) for something to arrive. Returns true when
    // a key or a click was added.
    virtual bool pump_input(input_state& input, int timeout_ms) = 0;
    // Whether a mouse reports at all (decided when full-screen mode is entered).
    virtual bool has_mouse() = 0;

    virtual std::uint32_t ticks() = 0;
    virtual void sleep_tick() = 0;

    virtual void console_write(std::string_view text) = 0;
    virtual void bell() = 0;
    // Writes to standard error why the last entry into full-screen mode failed
    // for the terminal's type (TERM unset, dumb, or unable to place the
    // cursor); nothing when it did not.
    virtual void report_terminal_refusal() {}

    // Gives the terminal back and ends the process.
    [[noreturn]] virtual void exit_process(int code) = 0;
};

// The backend in use; the terminal backend unless a test installed another.
backend& current_backend();
void install_backend(std::unique_ptr<backend> b);

// Common state the platform owns.
input_state& input();
cursor_state& cursor();
// Runs the break procedure when Ctrl-C was recorded.
void poll_break();
// Records Ctrl-C (called from the signal handler or a test).
void record_break();

} // namespace platform
