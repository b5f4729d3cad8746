// The terminal's modes: the user's termios saved on entering full-screen mode
// and given back exactly on leaving, also from a signal handler.
#pragma once
#include <string_view>

namespace platform::terminal_modes {

// Saves the user's modes (unless already in full-screen mode), sets the
// full-screen ones (non-canonical, no echo, no flow control, CR as itself;
// ISIG kept for Ctrl-C, suspend and quit keys disabled) and writes
// enter_bytes. leave_bytes (at most 200) are written on the way out.
void enter(std::string_view enter_bytes, std::string_view leave_bytes);
// Writes the leave bytes and puts the saved modes back, discarding pending input.
void leave();
bool active();

// Async-signal-safe: gives the terminal back if full-screen mode, or a read
// in the user's mode, holds it.
void restore_now() noexcept;

// Non-canonical, no-echo reading while the terminal is in the user's mode;
// the modes in force before come back when the guard ends.
class user_read_guard {
  public:
    explicit user_read_guard(bool wanted);
    ~user_read_guard();
    user_read_guard(const user_read_guard&) = delete;
    user_read_guard& operator=(const user_read_guard&) = delete;

  private:
    bool set_ = false;
};

// The whole of data to fd, across partial writes and interrupts.
void write_all(int fd, std::string_view data) noexcept;

} // namespace platform::terminal_modes
