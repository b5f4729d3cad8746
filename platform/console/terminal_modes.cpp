// termios of the full-screen mode and of reads in the user's mode.
#include "platform/console/terminal_modes.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace platform::terminal_modes {
namespace {

constexpr int tty_in = 0;
constexpr int tty_out = 1;

// Read by the signal handlers: plain storage, set before the flags that guard it.
termios saved_user;
volatile std::sig_atomic_t full_screen = 0;
termios saved_for_read;
volatile std::sig_atomic_t reading = 0;
char leave_sequence[200];
std::size_t leave_length = 0;

} // namespace

void write_all(int fd, std::string_view data) noexcept {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n > 0) {
            p += n;
            left -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A child left the terminal non-blocking: wait until it takes more,
            // so no part of a frame is lost.
            pollfd writable{fd, POLLOUT, 0};
            if (::poll(&writable, 1, 5000) <= 0) return;
        } else {
            return; // the terminal is gone
        }
    }
}

void enter(std::string_view enter_bytes, std::string_view leave_bytes) {
    // A child may have left the terminal non-blocking; the program's own reads
    // wait on poll, and its frames must be written whole.
    for (const int fd : {tty_in, tty_out}) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0 && (flags & O_NONBLOCK) != 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    if (!full_screen) {
        if (tcgetattr(tty_in, &saved_user) != 0) return;
        leave_length = std::min(leave_bytes.size(), sizeof leave_sequence);
        std::memcpy(leave_sequence, leave_bytes.data(), leave_length);
        full_screen = 1;
    }
    termios t = saved_user;
    t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP);
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    t.c_lflag |= ISIG;
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    t.c_cc[VSUSP] = _POSIX_VDISABLE; // no job control in the middle of a full screen
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    tcsetattr(tty_in, TCSANOW, &t);
    write_all(tty_out, enter_bytes);
}

void leave() {
    if (!full_screen) return;
    write_all(tty_out, std::string_view(leave_sequence, leave_length));
    tcsetattr(tty_in, TCSAFLUSH, &saved_user);
    full_screen = 0;
}

bool active() {
    return full_screen != 0;
}

void restore_now() noexcept {
    if (full_screen) {
        write_all(tty_out, std::string_view(leave_sequence, leave_length));
        tcsetattr(tty_in, TCSANOW, &saved_user);
        full_screen = 0;
    }
    if (reading) {
        tcsetattr(tty_in, TCSANOW, &saved_for_read);
        reading = 0;
    }
}

user_read_guard::user_read_guard(bool wanted) {
    if (!wanted || full_screen || reading) return;
    if (tcgetattr(tty_in, &saved_for_read) != 0) return;
    termios t = saved_for_read;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    reading = 1;
    tcsetattr(tty_in, TCSANOW, &t);
    set_ = true;
}

user_read_guard::~user_read_guard() {
    if (!set_) return;
    tcsetattr(tty_in, TCSANOW, &saved_for_read);
    reading = 0;
}

} // namespace platform::terminal_modes
