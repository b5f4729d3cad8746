// The terminal backend: full-screen mode on the terminal of standard input and
// output, frames by diff, keys by the decoder, the mouse by SGR reports.
#include "platform/console/terminal_backend.h"

#include "platform/console/backend.h"
#include "platform/console/key_decoder.h"
#include "platform/console/terminal_colours.h"
#include "platform/console/terminal_info.h"
#include "platform/console/terminal_modes.h"
#include "platform/console/terminal_mouse.h"
#include "platform/console/terminal_palette.h"
#include "platform/console/terminal_sequences.h"
#include "platform/console/terminal_signals.h"
#include "platform/console/terminal_writer.h"
#include "platform/console/video.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {
namespace {

// Shows 80 x 25 text frames on a terminal and turns its bytes into queued keys and mouse events.
// Entering full-screen mode reads TERM, settles the colours and switches the modes; present() then
// writes only what differs from the last frame. Signal handlers write one letter into a pipe that
// the waits poll beside the keyboard, so resizing and redrawing happen in ordinary code, outside
// the handler. The flags for full-screen mode, a valid last frame and a too small window are
// shared by the drawing and input paths, which can call each other.
constexpr int tty_in = 0;
constexpr int tty_out = 1;
// An Esc with nothing after it for this long is the Esc key.
constexpr int escape_wait_ms = 40;
// One tick of ticks() lasts 86400000 / 0x1800B0 = 54.93 ms, rounded up here to whole milliseconds
// for poll.
constexpr int tick_ms = 55;

// The steady clock keeps the input deadlines right when the wall clock is set; ticks() needs the
// time of day and reads the other clock.
long long now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A Linux virtual console answers the keyboard-type request; a pseudo-terminal does not.
bool is_virtual_console(int fd) {
    char type = 0;
    return ioctl(fd, KDGKBTYPE, &type) == 0;
}

// Covers a std::exit that did not pass through exit_process. terminate_by_signal ends with _exit,
// which skips atexit functions, so it restores the terminal itself.
void restore_at_exit() {
    terminal_modes::restore_now();
}

class terminal_backend final : public backend {
  public:
    terminal_backend() {
        // Read once, when the backend is made at start-up.
        if (const char* v = std::getenv("COLORTERM")) colorterm_ = v;
        if (const char* v = std::getenv("KIVOTAL_COLORS")) colour_setting_ = v;
        in_tmux_ = std::getenv("TMUX") != nullptr;
        in_screen_ = std::getenv("STY") != nullptr;
        if (pipe(wake_) == 0) {
            for (const int fd : wake_) {
                // Non-blocking at both ends: a handler's write must not hang on a full pipe, and
                // the read loop in handle_wake ends once the pipe is empty.
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
                fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        } else {
            // With -1 the handlers write nothing and the polls leave the pipe out; input and ticks
            // still work by their timeouts.
            wake_[0] = wake_[1] = -1;
        }
        install_terminal_signals(wake_[1]);
        std::atexit(restore_at_exit);
    }

    ~terminal_backend() override {
        leave_full_screen();
        // The handlers must let go of the descriptor before it is closed, or a late signal would
        // write to a closed or reused number.
        set_terminal_wake_fd(-1);
        for (const int fd : wake_)
            if (fd >= 0) close(fd);
    }

    int enter_full_screen() override;
    void leave_full_screen() override;
    void clear_user_screen() override {
        pen_ = terminal_pen{};
        if (isatty(tty_out)) terminal_modes::write_all(tty_out, "\x1b[H\x1b[2J");
    }
    void present(const std::uint8_t* cells, const cursor_state& cursor) override;
    bool pump_input(input_state& input, int timeout_ms) override;
    bool has_mouse() override { return full_ && info_.mouse; }
    std::uint32_t ticks() override;
    void sleep_tick() override;
    // This text bypasses frame_update, so what pen_ remembered no longer describes the terminal
    // and is dropped.
    void console_write(std::string_view text) override {
        pen_ = terminal_pen{};
        terminal_modes::write_all(tty_out, text);
    }
    void bell() override { terminal_modes::write_all(tty_out, "\a"); }
    // Silent when input or output is not a terminal: enter_full_screen sets a text only when TERM
    // is the reason.
    void report_terminal_refusal() override {
        if (!refusal_.empty()) terminal_modes::write_all(STDERR_FILENO, refusal_ + "\n");
    }
    // std::exit does not destroy objects on the stack, so full-screen mode is left explicitly
    // before it.
    [[noreturn]] void exit_process(int code) override {
        leave_full_screen();
        std::exit(code);
    }

  private:
    void measure();
    bool too_small() const { return columns_ < screen_columns || rows_ < screen_rows; }
    void show_small_notice();
    void wait_until_large();
    void handle_wake();
    void drain_input();
    bool take(const std::vector<decoded_input>& items, input_state& input);

    int wake_[2] = {-1, -1};
    bool full_ = false;
    std::string info_term_ = "\x01"; // no TERM read yet
    std::string refusal_;            // why the terminal's type kept the user's mode
    terminal_info info_;
    writer_options writer_;
    std::string colorterm_;
    std::string colour_setting_;
    bool in_tmux_ = false;
    bool in_screen_ = false;
    colour_setup colours_;
    bool colours_valid_ = false;
    key_decoder decoder_;
    // Time in now_ms() of the last bytes that left a sequence unfinished; meaningful only while
    // decoder_.pending().
    long long pending_since_ = 0;
    mouse_tracker tracker_;
    terminal_frame shown_;
    terminal_pen pen_; // where the frames left the terminal
    // False makes the next present() pass no old frame, so the whole screen is sent instead of a
    // difference.
    bool shown_valid_ = false;
    int columns_ = screen_columns;
    int rows_ = screen_rows;
    bool waiting_small_ = false;
    // Consecutive empty reads, kept across calls of pump_input; one successful read sets it back
    // to 0.
    int empty_reads_ = 0;
};

// Returns video_mode_user on refusal, before any mode is changed. It may be called again while
// full-screen mode is on, to set the modes anew after a child has run.
int terminal_backend::enter_full_screen() {
    refusal_.clear();
    if (!isatty(tty_in) || !isatty(tty_out)) return video_mode_user;
    const char* term = std::getenv("TERM");
    const std::string needs = "KIVOTAL needs a terminal with cursor addressing; TERM is ";
    if (term == nullptr) {
        refusal_ = needs + "not set.";
        return video_mode_user;
    }
    if (*term == '\0' || std::string_view(term) == "dumb") {
        refusal_ = needs + "\"" + term + "\".";
        return video_mode_user;
    }
    // The entry is read again only when TERM has changed. The decoder is replaced too, so key
    // strings of the former terminal do not linger.
    if (info_term_ != term) {
        info_term_ = term;
        info_ = query_terminal_info(info_term_);
        decoder_ = key_decoder{};
        for (const auto& [sequence, code] : info_.keys)
            decoder_.add_key_string(sequence, code);
    }
    if (!info_.addressable) {
        refusal_ = needs + "\"" + term + "\".";
        return video_mode_user;
    }
    colour_facts facts;
    facts.colours = info_.colours;
    facts.takes = info_.palette;
    facts.colorterm = colorterm_.c_str();
    facts.setting = colour_setting_.c_str();
    facts.in_tmux = in_tmux_;
    facts.in_screen = in_screen_;
    facts.on_console = is_virtual_console(tty_out);
    // For example, 256 colours with COLORTERM=truecolor and no setting give 24-bit colour; 8
    // colours inside tmux give the OSC 4 palette with ansi16.
    const colour_setup setup = choose_colours(facts);
    if (!colours_valid_ || setup.mode != colours_.mode || setup.pairing != colours_.pairing)
        writer_.sent = attributes_sent(setup);
    colours_ = setup;
    colours_valid_ = true;
    writer_.colours = setup.mode;
    writer_.cursor_style = info_.cursor_style;

    const full_screen_bytes bytes =
        full_screen_sequences(info_.mouse, info_.cursor_style, setup.palette);
    // A child may have left any modes behind: they are all set again.
    terminal_modes::enter(bytes.enter, bytes.leave);
    full_ = true;
    shown_valid_ = false;
    tracker_ = mouse_tracker{};
    measure();
    return info_.colours >= 8 ? video_mode_colour_text : video_mode_mono_text;
}

void terminal_backend::leave_full_screen() {
    if (!full_) return;
    // No mouse report may leak into the shell or a child.
    if (info_.mouse) terminal_modes::write_all(tty_out, "\x1b[?1006l\x1b[?1000l");
    // Reports already on their way are read and thrown away while the full-screen modes still
    // hold; keys typed in that moment go with them.
    drain_input();
    terminal_modes::leave();
    full_ = false;
    decoder_.reset();
}

// Stops after 30 ms of silence. The limit of about 200 ms keeps a steady stream of input from
// holding up the exit.
void terminal_backend::drain_input() {
    char buf[512];
    const long long until = now_ms() + 200;
    for (;;) {
        pollfd p{tty_in, POLLIN, 0};
        const int n = poll(&p, 1, 30);
        if (n <= 0 || now_ms() > until) return;
        if (read(tty_in, buf, sizeof buf) <= 0) return;
    }
}

void terminal_backend::measure() {
    winsize ws{};
    if (ioctl(tty_out, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        columns_ = ws.ws_col;
        rows_ = ws.ws_row;
    } else {
        // An unknown size counts as exactly large enough, so too_small() is false and nobody is
        // held at the notice.
        columns_ = screen_columns;
        rows_ = screen_rows;
    }
}

void terminal_backend::show_small_notice() {
    std::string s = "\x1b[?25l\x1b[0m\x1b[H\x1b[2JKIVOTAL needs a terminal of 80 x 25.\x1b[2;1H";
    s += "This one is " + std::to_string(columns_) + " x " + std::to_string(rows_) + ".";
    s += "\x1b[3;1HPlease make it larger.";
    terminal_modes::write_all(tty_out, s);
}

// Keys typed meanwhile stay queued; a click on a notice counts nothing.
void terminal_backend::wait_until_large() {
    // Set before pump_input runs below: a resize handled there must not redraw through present()
    // and enter this wait again.
    waiting_small_ = true;
    int shown_columns = -1, shown_rows = -1;
    while (full_ && too_small()) {
        if (columns_ != shown_columns || rows_ != shown_rows) {
            show_small_notice();
            shown_columns = columns_;
            shown_rows = rows_;
        }
        pump_input(input(), 1000);
        poll_break();
    }
    waiting_small_ = false;
    shown_valid_ = false;
    tracker_ = mouse_tracker{}; // a button that went up meanwhile was not seen
}

void terminal_backend::present(const std::uint8_t* cells, const cursor_state& cursor) {
    if (!full_ || waiting_small_) return;
    if (too_small()) wait_until_large();
    // Asked again because the wait above pumps input and runs the break check, during which
    // full-screen mode may have ended.
    if (!full_) return;
    terminal_frame next;
    std::copy(cells, cells + video_buffer_bytes, next.cells);
    next.cursor = cursor;
    const std::string bytes = frame_update(shown_valid_ ? &shown_ : nullptr, next, writer_, pen_);
    if (!bytes.empty()) terminal_modes::write_all(tty_out, bytes);
    shown_ = next;
    shown_valid_ = true;
}

void terminal_backend::handle_wake() {
    char buf[64];
    bool resized = false;
    ssize_t n;
    // Emptying the pipe folds a burst into one redraw: "IWW" measures and presents once, while "I"
    // or "T" alone only ends the wait.
    while ((n = read(wake_[0], buf, sizeof buf)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            resized = resized || buf[i] == 'W';
    if (!resized) return;
    measure();
    if (full_ && !waiting_small_) {
        shown_valid_ = false; // the terminal may have lost or moved anything
        present(video_buffer(), cursor());
    }
}

bool terminal_backend::take(const std::vector<decoded_input>& items, input_state& input) {
    bool added = false;
    for (const decoded_input& d : items) {
        if (d.kind == decoded_input::key) {
            input.waiting.emplace_back(d.code);
            added = true;
        } else if (full_ && info_.mouse && !waiting_small_) {
            // The call stands on the left of || so that each report reaches the tracker even when
            // something was already added.
            added = apply_mouse_report(tracker_, d.report, input) || added;
        }
    }
    return added;
}

// True means input was queued; false means the time ran out, a signal came or the pipe woke the
// wait. A negative timeout waits without limit.
bool terminal_backend::pump_input(input_state& input, int timeout_ms) {
    if (!isatty(tty_in)) {
        // Nothing can be typed: the waits for Enter must not hang.
        if (timeout_ms == 0) return false;
        input.waiting.emplace_back(std::uint16_t{13});
        return true;
    }
    terminal_modes::user_read_guard reading(!full_);
    const long long deadline = timeout_ms < 0 ? -1 : now_ms() + timeout_ms;
    std::vector<decoded_input> items;
    for (;;) {
        const long long now = now_ms();
        // An Esc still unfinished after 40 ms is flushed as a key. Until then it may be the start
        // of a longer sequence.
        if (decoder_.pending() && now - pending_since_ >= escape_wait_ms) {
            decoder_.flush(items);
            if (take(items, input)) return true;
            items.clear();
        }
        int wait = deadline < 0 ? -1 : static_cast<int>(std::max(0LL, deadline - now));
        if (decoder_.pending()) {
            // If the last byte came at 1000 and it is now 1010, 30 ms are left, and poll sleeps no
            // longer than that even if the caller allows more.
            const int left = static_cast<int>(pending_since_ + escape_wait_ms - now);
            wait = wait < 0 ? left : std::min(wait, left);
        }
        // Without a pipe only the first entry is polled, and the second keeps its zero revents, so
        // the test below finds no event.
        pollfd fds[2] = {{tty_in, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int n = poll(fds, wake_[0] >= 0 ? 2 : 1, wait);
        if (n < 0) return false; // a signal: the caller looks at the break
        // The pipe goes first; typed bytes stay unread in the terminal for the next call.
        if (n > 0 && (fds[1].revents & POLLIN)) {
            handle_wake();
            return false; // Ctrl-C or a resize: back to the caller
        }
        if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[4096];
            const ssize_t got = read(tty_in, buf, sizeof buf);
            // The terminal went away: a hang-up, or reads that keep coming back empty.
            if (got == 0 && ((fds[0].revents & POLLHUP) != 0 || ++empty_reads_ > 3))
                terminate_by_signal(SIGHUP);
            if (got < 0 && errno != EINTR && errno != EAGAIN) terminate_by_signal(SIGHUP);
            if (got > 0) {
                empty_reads_ = 0;
                decoder_.feed(std::string_view(buf, static_cast<std::size_t>(got)), items);
                // The wait for the rest of a sequence starts again with every byte.
                if (decoder_.pending()) pending_since_ = now_ms();
                if (take(items, input)) return true;
                items.clear();
            }
        }
        // An unfinished sequence may outlast the deadline by up to 40 ms, so even a call with
        // timeout 0 can tell Esc from an arrow key.
        if (deadline >= 0 && now_ms() >= deadline && !decoder_.pending()) return false;
        if (deadline >= 0 && now_ms() >= deadline + escape_wait_ms) return false;
    }
}

// Ticks since local midnight, 0x1800B0 (1573040) to the day: noon is 43200000 ms and gives 786520.
// The product needs 64 bits, and the remainder wraps a leap second at the day's end back to 0.
std::uint32_t terminal_backend::ticks() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    const std::time_t seconds = ts.tv_sec;
    localtime_r(&seconds, &local);
    const long long ms =
        ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ts.tv_nsec / 1000000;
    return static_cast<std::uint32_t>((ms * 0x1800B0LL / 86400000LL) % 0x1800B0LL);
}

// Wakes early for a signal, so a resize during a pause is redrawn at once; a pause may therefore
// be shorter than a tick.
void terminal_backend::sleep_tick() {
    pollfd p{wake_[0], POLLIN, 0};
    const int n = poll(&p, wake_[0] >= 0 ? 1 : 0, tick_ms);
    if (n > 0) handle_wake();
}

} // namespace

// Construction already opens the pipe and installs the signal handlers; the screen stays as it is
// until enter_full_screen.
std::unique_ptr<backend> make_terminal_backend() {
    return std::make_unique<terminal_backend>();
}

} // namespace platform
