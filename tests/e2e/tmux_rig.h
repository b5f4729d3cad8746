// The end-to-end rig: one program in a private tmux server (80 x 25), driven
// with send-keys and read back with capture-pane, text and colours.
//
// Each session has a private directory of its own (socket, wrapper script,
// HOME, TMPDIR, records) that the destructor removes after killing the server.
// The program runs through a wrapper script that records `stty -g` before and
// after it and its exit code, then keeps the pane open (a sleeping shell;
// remain-on-exit is set as well), so the final screen can still be read as the
// program left it.
//
// Rows and columns are counted from 1, as on the program's own screen.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kv_e2e {

struct options {
    std::vector<std::string> args; // arguments after the program name
    // Extra environment of the program (besides HOME, TMPDIR, PATH and TERM).
    std::vector<std::pair<std::string, std::string>> env;
    std::string workdir; // working directory; empty: the session's own directory
    std::string path;    // PATH; empty: "/usr/bin:/bin"
    // The program; empty: $KV_BUILD_DIR/kivotal. Anything runnable, e.g. "/bin/sh".
    std::string program;
    std::string home;   // HOME; empty: a fresh directory of the session ("<dir>/home")
    std::string tmpdir; // TMPDIR; empty: a fresh directory of the session ("<dir>/tmp")
    std::string term = "tmux-256color"; // TERM inside the pane
    int width = 80;
    int height = 25;
};

// One cell of the captured screen. Colours are DOS colour numbers: fg 0-15
// (8-15 the bright ones, as SGR 90-97 or 256-colour indexes 8-15 give them),
// bg 0-15; the VGA colours as 256-colour indexes (16 ... 231) or 24-bit values
// count as their DOS numbers too; -1 is the terminal's default colour, -2 a
// colour with no DOS number. fg_sgr and bg_sgr are the SGR parameters that set
// them as tmux reports them ("97", "38;5;231", "48;2;170;170;170"; empty: default).
struct screen_cell {
    char32_t ch = U' ';
    int fg = -1;
    int bg = -1;
    std::string fg_sgr;
    std::string bg_sgr;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
};

class tmux_session {
  public:
    explicit tmux_session(options opts);
    ~tmux_session(); // kills the server, removes the private directory
    tmux_session(const tmux_session&) = delete;
    tmux_session& operator=(const tmux_session&) = delete;

    // False when the server or the pane could not be started (the reason in error()).
    bool started() const { return started_; }
    const std::string& error() const { return error_; }

    // tmux key names ("Up", "Enter", "Escape", "F1", "C-c", "M-x", "BSpace"...).
    void send_keys(std::initializer_list<std::string> keys);
    // Literal text, sent byte for byte (send-keys -l).
    void send_text(const std::string& text);

    // Waits until two captures ~150 ms apart are the same; false on timeout.
    bool wait_settle(int timeout_ms = 5000);
    // Waits until the screen text contains needle (UTF-8); false on timeout.
    bool wait_for_text(const std::string& needle, int timeout_ms = 5000);

    // The screen now: 25 lines of 80 cells (UTF-8, padded with blanks), each
    // ending with '\n'.
    std::string screen_text();
    // Row r (1-25) as 80 cells of UTF-8 text.
    std::string row(int r);
    // Cell (r, c), both from 1, with its colours and attributes (one capture).
    screen_cell cell(int r, int c);
    // The whole screen with colours: cells[(r - 1) * 80 + (c - 1)].
    std::vector<screen_cell> cells();

    // Waits for the program to end; its exit code, or -1 on timeout.
    int wait_exit(int timeout_ms = 5000);
    // True while the program runs.
    bool running();
    // What the program wrote after it last left full-screen mode (after the
    // last "ESC [?1049l"; everything when it never entered), escape sequences
    // and carriage returns removed.
    std::string program_output();
    // Every byte the program wrote to the terminal.
    std::string raw_output();
    // `stty -g` on the pane's terminal before the program started and after it ended.
    std::string stty_before();
    std::string stty_after();

    // Resizes the pane's window (for the small-terminal notice and SIGWINCH).
    void resize(int width, int height);
    // The process id of the pane's first process (the wrapper script), or -1.
    int pane_pid();
    // The session's private directory.
    const std::string& dir() const { return dir_; }

  private:
    std::string tmux(std::initializer_list<std::string> rest, int* status = nullptr) const;
    std::string tmux_v(const std::vector<std::string>& rest, int* status = nullptr) const;
    std::string capture(bool with_colours);

    options opts_;
    std::string dir_;
    std::string socket_;
    bool started_ = false;
    std::string error_;
};

} // namespace kv_e2e
