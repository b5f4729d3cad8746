// The end-to-end rig over a private tmux server.
#include "tests/e2e/tmux_rig.h"

#include "platform/code_page/cp437.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kv_e2e {
namespace {

using clock_type = std::chrono::steady_clock;

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// closes the quotes, adds an escaped one and opens them again: it's becomes 'it'\''s'.
std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (const char ch : s) {
        if (ch == '\'')
            out += "'\\''";
        else
            out += ch;
    }
    return out + "'";
}

// False means the file could not be opened, and out keeps its old value. wait_exit relies on this
// to tell a missing exit file from one that is there.
bool read_file(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::string file_text(const std::string& path) {
    std::string s;
    // The result is ignored on purpose: a missing file reads as "". The line ends go so that two
    // stty readings compare by their settings alone.
    read_file(path, s);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
        s.pop_back();
    return s;
}

// Runs argv with stdin from /dev/null; returns what it wrote to stdout.
std::string run_capture(const std::vector<std::string>& argv, int* status) {
    int fds[2];
    if (pipe(fds) != 0) {
        if (status) *status = -1;
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // Opened for reading and writing because it serves as both stdin and stderr; error
        // messages are dropped and do not mix with the captured text.
        const int null_fd = open("/dev/null", O_RDWR);
        dup2(null_fd, 0);
        dup2(fds[1], 1);
        dup2(null_fd, 2);
        // Once copied to stdout, the pipe's own descriptors must go. A long-lived process started
        // by argv would otherwise inherit a spare write end, and the parent would wait for an end
        // of file that does not come.
        close(fds[0]);
        close(fds[1]);
        // tmux takes TMUX for the session it is running in; without it the commands behave the
        // same when the tests themselves run inside tmux.
        unsetenv("TMUX");
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // 127 is the shell's code for a command not found. _exit skips the exit handlers and
        // buffered output copied from the test process by fork.
        _exit(127);
    }
    // The parent must drop its write end, or read below would not return 0 when the child is done.
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    close(fds[0]);
    int st = 0;
    // When fork failed there is no child to wait for: the read loop has met end of file at once,
    // and the status becomes -1, as it does for a child ended by a signal.
    if (pid > 0) {
        while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
    }
    if (status) *status = (pid > 0 && WIFEXITED(st)) ? WEXITSTATUS(st) : -1;
    return out;
}

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int elapsed_ms(clock_type::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - since).count());
}

// Decodes one UTF-8 character at s[i], advancing i; invalid bytes as U+FFFD.
char32_t next_utf8(const std::string& s, std::size_t& i) {
    // The caller must make sure that i < s.size(). At least one byte is consumed on each call, so
    // loops over a string come to an end.
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (more < 0) return 0xFFFD;
    // The mask keeps the lead byte's data bits: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. For E2 96 93, 0xE2 gives 2, then 0x96, then 0x2593, the character ▓.
    char32_t cp = b & (0x3F >> more);
    for (; more > 0; --more) {
        // The byte that does not fit is left unread, so the next call starts with it and an
        // ordinary character after a broken sequence is kept.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// ANSI colour order to DOS colour numbers.
constexpr int ansi_to_dos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The VGA colours as the program sends them: 256-colour indexes and 24-bit values.
constexpr int vga_256[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                             240, 63, 83, 87, 203, 207, 227, 231};
constexpr int vga_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                             0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                             0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Indexes 0-15 are in ANSI order, the others are looked up among the program's own: 9 gives 4 + 8
// = 12, 248 gives 7. -2 means a colour outside the table, as distinct from -1, the terminal's
// default.
int colour_256_to_dos(int n) {
    if (n >= 0 && n < 8) return ansi_to_dos[n];
    if (n >= 8 && n < 16) return ansi_to_dos[n - 8] + 8;
    for (int i = 0; i < 16; ++i)
        if (vga_256[i] == n) return i;
    return -2;
}

// Packs the three parts as the table has them: 170, 85, 0 is 0xAA5500, colour 6. The match must be
// exact; there is no nearest colour.
int rgb_to_dos(int r, int g, int b) {
    for (int i = 0; i < 16; ++i)
        if (vga_rgb[i] == (r << 16 | g << 8 | b)) return i;
    return -2;
}

// The SGR parameters p[from, to) as text ("97", "38;5;231").
std::string sgr_text(const std::vector<int>& p, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) {
        if (i != from) s += ';';
        s += std::to_string(p[i]);
    }
    return s;
}

// Changes the running state st in place, parameter by parameter, as a terminal would. An empty
// list is ESC[m, which means the same as 0, a full reset.
void apply_sgr(const std::vector<int>& p, screen_cell& st) {
    if (p.empty()) {
        st = screen_cell{};
        return;
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int v = p[i];
        if (v == 0) {
            st = screen_cell{};
        } else if (v == 1) {
            st.bold = true;
        } else if (v == 4) {
            st.underline = true;
        } else if (v == 5 || v == 6) {
            st.blink = true;
        } else if (v == 7) {
            st.reverse = true;
        } else if (v == 22) {
            st.bold = false;
        } else if (v == 24) {
            st.underline = false;
        } else if (v == 25) {
            st.blink = false;
        } else if (v == 27) {
            st.reverse = false;
        } else if (v >= 30 && v <= 37) {
            st.fg = ansi_to_dos[v - 30];
            // fg holds the DOS number and fg_sgr the parameters as received. 97 and 38;5;231 both
            // give 15, and only the text tells a test which of them was sent.
            st.fg_sgr = sgr_text(p, i, i + 1);
        } else if (v == 39) {
            st.fg = -1;
            st.fg_sgr.clear();
        } else if (v >= 40 && v <= 47) {
            st.bg = ansi_to_dos[v - 40];
            st.bg_sgr = sgr_text(p, i, i + 1);
        } else if (v == 49) {
            st.bg = -1;
            st.bg_sgr.clear();
        } else if (v >= 90 && v <= 97) {
            st.fg = ansi_to_dos[v - 90] + 8;
            st.fg_sgr = sgr_text(p, i, i + 1);
        } else if (v >= 100 && v <= 107) {
            st.bg = ansi_to_dos[v - 100] + 8;
            st.bg_sgr = sgr_text(p, i, i + 1);
        } else if (v == 38 || v == 48) {
            // An extended colour takes several parameters. i is moved to the last of them, so that
            // the 5 is not read again as blink: in 38;5;231;48;5;16 the first group ends at 231
            // and the loop goes on at 48.
            int colour = -2;
            const std::size_t from = i;
            if (i + 2 < p.size() && p[i + 1] == 5) {
                colour = colour_256_to_dos(p[i + 2]);
                i += 2;
            } else if (i + 4 < p.size() && p[i + 1] == 2) {
                colour = rgb_to_dos(p[i + 2], p[i + 3], p[i + 4]);
                i += 4;
            }
            (v == 38 ? st.fg : st.bg) = colour;
            (v == 38 ? st.fg_sgr : st.bg_sgr) = sgr_text(p, from, i + 1);
        }
    }
}

// One line of capture-pane -e output as cells. tmux carries the colours over
// from the line before without repeating them, so the state goes on across lines.
std::vector<screen_cell> parse_line(const std::string& line, int width, screen_cell& st) {
    std::vector<screen_cell> out;
    std::size_t i = 0;
    while (i < line.size() && static_cast<int>(out.size()) < width) {
        if (line[i] == '\x1b') {
            ++i;
            if (i < line.size() && line[i] == '[') {
                ++i;
                std::vector<int> params;
                // -1 stands for no digit yet, which keeps an empty parameter, counted as 0, apart
                // from a written one. For 97 the value goes from -1 to 9 to 97.
                int value = -1;
                while (i < line.size() &&
                       ((line[i] >= '0' && line[i] <= '9') || line[i] == ';' || line[i] == ':')) {
                    if (line[i] == ';' || line[i] == ':') {
                        params.push_back(value < 0 ? 0 : value);
                        value = -1;
                    } else {
                        value = (value < 0 ? 0 : value * 10) + (line[i] - '0');
                    }
                    ++i;
                }
                // The last parameter has no separator after it and is added here. ESC[m adds
                // nothing and leaves the list empty, while ESC[1;m gives 1 and 0.
                if (value >= 0 || !params.empty()) params.push_back(value < 0 ? 0 : value);
                if (i < line.size()) {
                    // Only the final byte m changes colours and attributes; other control
                    // sequences are skipped whole.
                    if (line[i] == 'm') apply_sgr(params, st);
                    ++i;
                }
            } else if (i < line.size() && line[i] == ']') {
                while (i < line.size() && line[i] != '\x07' && line[i] != '\x1b')
                    ++i;
                // An OSC ends with BEL or with ESC \. The first step passes the ESC, the second
                // the backslash or the BEL.
                if (i < line.size() && line[i] == '\x1b') ++i;
                if (i < line.size()) ++i;
            } else if (i < line.size()) {
                ++i;
            }
            continue;
        }
        // The character takes the state in force at this point. One decoded character makes one
        // cell, so columns agree with the screen for single-width characters.
        screen_cell c = st;
        c.ch = next_utf8(line, i);
        out.push_back(c);
    }
    // A short line is filled with default cells, not with the running state, so a colour still in
    // force does not spread into columns tmux did not report.
    while (static_cast<int>(out.size()) < width)
        out.push_back(screen_cell{});
    return out;
}

// A newline ends a line, so the final one adds no empty line, while empty lines in between are
// kept and the row numbers stay right.
std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> lines;
    std::string cur;
    for (const char ch : s) {
        if (ch == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// Removes escape sequences and carriage returns from terminal output.
std::string strip_escapes(const std::string& s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char ch = s[i];
        if (ch == '\x1b') {
            ++i;
            if (i >= s.size()) break;
            if (s[i] == '[') {
                ++i;
                // A control sequence runs up to its final byte, 0x40 to 0x7E; the step after the
                // loop passes that byte as well.
                while (i < s.size() && !(s[i] >= 0x40 && s[i] <= 0x7E))
                    ++i;
                ++i;
            } else if (s[i] == ']' || s[i] == 'P' || s[i] == '_') {
                while (i < s.size() && s[i] != '\x07' &&
                       !(s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '\\'))
                    ++i;
                i += (i < s.size() && s[i] == '\x1b') ? 2 : 1;
            } else if (s[i] == '(' || s[i] == ')') {
                // Choosing a character set takes one more byte after the bracket, as in ESC ( B.
                i += 2;
            } else {
                ++i;
            }
            continue;
        }
        if (ch != '\r') out += ch;
        ++i;
    }
    return out;
}

} // namespace

// Prepares a private directory, writes a wrapper script there and starts it in a new tmux server.
// The wrapper waits for the file go, which is created once the pane's output is being recorded. On
// a failure error_ is set and started_ stays false, so callers check started() first.
tmux_session::tmux_session(options opts) : opts_(std::move(opts)) {
    char templ[] = "/tmp/kvrig.XXXXXX";
    if (mkdtemp(templ) == nullptr) {
        error_ = "mkdtemp failed";
        return;
    }
    dir_ = templ;
    socket_ = dir_ + "/sock";
    if (opts_.program.empty()) {
        const char* build = std::getenv("KV_BUILD_DIR");
        opts_.program = std::string(build != nullptr ? build : ".") + "/kivotal";
    }
    // Unless the test names them, home and the temporary directory are new empty ones inside dir_,
    // so the user's own settings play no part and the destructor removes them with the rest.
    if (opts_.home.empty()) {
        opts_.home = dir_ + "/home";
        mkdir(opts_.home.c_str(), 0700);
    }
    if (opts_.tmpdir.empty()) {
        opts_.tmpdir = dir_ + "/tmp";
        mkdir(opts_.tmpdir.c_str(), 0700);
    }
    if (opts_.workdir.empty()) opts_.workdir = dir_;
    if (opts_.path.empty()) opts_.path = "/usr/bin:/bin";

    const std::string d = shell_quote(dir_);
    std::ostringstream script;
    script << "#!/bin/sh\n"
           << "D=" << d
           << "\n"
           // Ctrl-C is for the program: the wrapper waits it out and records the code.
           << "trap : INT QUIT\n"
           // A test that dies without its destructor takes its server with it.
           << "( trap '' HUP; while kill -0 " << getpid()
           << " 2>/dev/null && [ -e \"$D/sock\" ]; do sleep 1; done; [ -e \"$D/sock\" ] && "
           << "{ tmux -S \"$D/sock\" kill-server; sleep 1; rm -rf \"$D\"; } ) </dev/null "
           << ">/dev/null 2>&1 &\n"
           << "while [ ! -e \"$D/go\" ]; do sleep 0.01; done\n"
           << "stty -g > \"$D/stty_before\" 2>/dev/null\n"
           << "cd " << shell_quote(opts_.workdir) << " || { echo 127 > \"$D/exit\"; exit 127; }\n"
           << "env -i HOME=" << shell_quote(opts_.home) << " TMPDIR=" << shell_quote(opts_.tmpdir)
           << " PATH=" << shell_quote(opts_.path) << " TERM=" << shell_quote(opts_.term);
    // These follow HOME, TMPDIR, PATH and TERM on env's command line, where a later assignment of
    // the same name wins, so a test can override them. Name and value are quoted together as one
    // word.
    for (const auto& [name, value] : opts_.env)
        script << ' ' << shell_quote(name + "=" + value);
    script << ' ' << shell_quote(opts_.program);
    for (const auto& a : opts_.args)
        script << ' ' << shell_quote(a);
    // The code is saved first, before stty replaces $?. The rename comes last, so the file exit
    // appears complete and with stty_after already written; wait_exit depends on both.
    script << "\n"
           << "echo $? > \"$D/exit.part\"\n"
           << "stty -g > \"$D/stty_after\" 2>/dev/null\n"
           << "mv \"$D/exit.part\" \"$D/exit\"\n"
           // The pane stays as the program left it, to be read, until the
           // server is gone: a program killed while a child's group owned the
           // terminal leaves this shell out of the hang-up's reach.
           << "while [ -e \"$D/sock\" ]; do sleep 1; done\n";
    {
        std::ofstream f(dir_ + "/run.sh");
        f << script.str();
    }

    int status = 0;
    // The ";" arguments join three tmux commands in one call. The status line is turned off
    // because it would take a row from the program, and remain-on-exit keeps the pane readable
    // after its shell has ended.
    tmux_v({"new-session", "-d", "-s", "kv", "-x", std::to_string(opts_.width), "-y",
            std::to_string(opts_.height), "/bin/sh " + shell_quote(dir_ + "/run.sh"), ";", "set",
            "-g", "status", "off", ";", "set", "-g", "remain-on-exit", "on"},
           &status);
    if (status != 0) {
        error_ = "tmux new-session failed";
        return;
    }
    // The recording must be running before the wrapper is let go, or the program's first bytes,
    // such as the palette setting, could be missing from output.
    tmux({"pipe-pane", "-t", "kv", "-o", "cat >> " + shell_quote(dir_ + "/output")}, &status);
    if (status != 0) {
        error_ = "tmux pipe-pane failed";
        return;
    }
    { std::ofstream go(dir_ + "/go"); }
    started_ = true;
}

tmux_session::~tmux_session() {
    // socket_ is set once the directory exists, so a session whose mkdtemp failed runs no tmux
    // command here.
    if (!socket_.empty()) tmux({"kill-server"});
    // The program may still write its last files while the server takes it down.
    for (int attempt = 0; !dir_.empty() && attempt < 40; ++attempt) {
        // The error_code forms do not throw on a file system error, which matters in a destructor.
        // Up to 40 tries with 50 ms between them give the program about two seconds to finish.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        if (!std::filesystem::exists(dir_, ec)) break;
        sleep_ms(50);
    }
}

std::string tmux_session::tmux(std::initializer_list<std::string> rest, int* status) const {
    return tmux_v(std::vector<std::string>(rest), status);
}

std::string tmux_session::tmux_v(const std::vector<std::string>& rest, int* status) const {
    // The user's tmux configuration is replaced by an empty one, so key bindings and options are
    // the same on every machine; -u makes tmux use UTF-8 whatever the locale says.
    std::vector<std::string> argv = {"tmux", "-u", "-S", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), rest.begin(), rest.end());
    return run_capture(argv, status);
}

// The arguments are tmux key names such as Enter or C-c, which tmux turns into the bytes for the
// pane; send_text is for literal characters and ready-made sequences.
void tmux_session::send_keys(std::initializer_list<std::string> keys) {
    std::vector<std::string> args = {"send-keys", "-t", "kv"};
    args.insert(args.end(), keys.begin(), keys.end());
    tmux_v(args);
}

void tmux_session::send_text(const std::string& text) {
    if (text.empty()) return;
    // With -l the word Enter is typed as five letters instead of pressing the key, and -- lets the
    // text begin with a hyphen.
    tmux({"send-keys", "-t", "kv", "-l", "--", text});
}

std::string tmux_session::capture(bool with_colours) {
    // -N keeps the spaces at the ends of the lines, which carry a background colour of their own;
    // -e adds the escape sequences that parse_line reads.
    if (with_colours) return tmux({"capture-pane", "-p", "-N", "-e", "-t", "kv"});
    return tmux({"capture-pane", "-p", "-N", "-t", "kv"});
}

// Returns width * height cells row by row, so row r and column c, counted from 1, are at (r - 1) *
// width + c - 1. Lines tmux did not give come out blank, and the index holds for them too.
std::vector<screen_cell> tmux_session::cells() {
    const std::vector<std::string> lines = split_lines(capture(true));
    std::vector<screen_cell> out;
    out.reserve(static_cast<std::size_t>(opts_.width * opts_.height));
    screen_cell state;
    for (int r = 0; r < opts_.height; ++r) {
        const std::vector<screen_cell> row_cells = parse_line(
            r < static_cast<int>(lines.size()) ? lines[r] : std::string(), opts_.width, state);
        out.insert(out.end(), row_cells.begin(), row_cells.end());
    }
    return out;
}

// Every row comes out as exactly width characters and a newline. Width is counted in characters,
// not bytes: ▓ takes three bytes but one column.
std::string tmux_session::screen_text() {
    const std::vector<std::string> lines = split_lines(capture(false));
    std::string out;
    for (int r = 0; r < opts_.height; ++r) {
        const std::string line = r < static_cast<int>(lines.size()) ? lines[r] : std::string();
        std::string padded;
        int count = 0;
        std::size_t i = 0;
        while (i < line.size() && count < opts_.width) {
            platform::append_utf8(padded, next_utf8(line, i));
            ++count;
        }
        padded.append(static_cast<std::size_t>(opts_.width - count), ' ');
        out += padded;
        out += '\n';
    }
    return out;
}

std::string tmux_session::row(int r) {
    if (r < 1 || r > opts_.height) return {};
    const std::string text = screen_text();
    // Rows differ in length by bytes, so the start is found by passing r - 1 newlines and not by
    // multiplying.
    std::size_t start = 0;
    for (int i = 1; i < r; ++i)
        start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

// Each call captures the whole screen anew. To compare many cells of one moment, take cells() once
// and index it.
screen_cell tmux_session::cell(int r, int c) {
    if (r < 1 || r > opts_.height || c < 1 || c > opts_.width) return screen_cell{};
    return cells()[static_cast<std::size_t>((r - 1) * opts_.width + (c - 1))];
}

// Settled means two equal captures 150 ms apart. Colours are compared as well, so a moving
// highlight counts as a change even when the text stays the same. False when the time runs out
// first.
bool tmux_session::wait_settle(int timeout_ms) {
    const auto start = clock_type::now();
    std::string last = capture(true);
    while (elapsed_ms(start) < timeout_ms) {
        sleep_ms(150);
        std::string now = capture(true);
        if (now == last) return true;
        last = std::move(now);
    }
    return false;
}

// Looks before checking the time, so even a timeout of 0 gets one look. Rows are separated by
// newlines, so a phrase that runs on into the next row is not found.
bool tmux_session::wait_for_text(const std::string& needle, int timeout_ms) {
    const auto start = clock_type::now();
    for (;;) {
        if (screen_text().find(needle) != std::string::npos) return true;
        if (elapsed_ms(start) >= timeout_ms) return false;
        sleep_ms(50);
    }
}

// Gives the code the wrapper recorded, or -1 when no exit file appears in time.
int tmux_session::wait_exit(int timeout_ms) {
    const auto start = clock_type::now();
    for (;;) {
        std::string code;
        if (read_file(dir_ + "/exit", code)) return std::atoi(code.c_str());
        if (elapsed_ms(start) >= timeout_ms) return -1;
        sleep_ms(20);
    }
}

// Goes by the exit file, not by the process: it stays true until the wrapper has recorded the
// code.
bool tmux_session::running() {
    struct stat st;
    return started_ && stat((dir_ + "/exit").c_str(), &st) != 0;
}

std::string tmux_session::raw_output() {
    // The pane's bytes reach the file through the server: wait until they stop coming.
    std::string s;
    read_file(dir_ + "/output", s);
    const auto start = clock_type::now();
    while (elapsed_ms(start) < 1000) {
        sleep_ms(60);
        std::string again;
        read_file(dir_ + "/output", again);
        // The file is only appended to, so an equal size after 60 ms means nothing new has come.
        // After about a second the text read so far is returned even if more is arriving.
        if (again.size() == s.size()) break;
        s = std::move(again);
    }
    return s;
}

// What the program left on the normal screen: the text after the last switch back from the
// alternate screen, or the whole output when there was no switch.
std::string tmux_session::program_output() {
    const std::string raw = raw_output();
    const std::string leave = "\x1b[?1049l";
    const std::size_t at = raw.rfind(leave);
    return strip_escapes(at == std::string::npos ? raw : raw.substr(at + leave.size()));
}

std::string tmux_session::stty_before() {
    return file_text(dir_ + "/stty_before");
}
std::string tmux_session::stty_after() {
    return file_text(dir_ + "/stty_after");
}

// The process tmux started in the pane, which is the wrapper's side and not the program itself; -1
// when tmux gives no answer.
int tmux_session::pane_pid() {
    const std::string out = tmux({"display-message", "-p", "-t", "kv", "#{pane_pid}"});
    return out.empty() ? -1 : std::atoi(out.c_str());
}

void tmux_session::resize(int width, int height) {
    tmux({"resize-window", "-t", "kv", "-x", std::to_string(width), "-y", std::to_string(height)});
    // The capture methods cut and pad to these sizes, so they must follow the window. The program
    // may redraw later than this call returns.
    opts_.width = width;
    opts_.height = height;
}

} // namespace kv_e2e
