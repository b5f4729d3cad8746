// A seeded random-key soak of the program in tmux. The keys are the
// program's own (arrows, Enter, Esc, Tab, Space, letters, digits, paging, a
// few function keys), sent in small batches to the real program over a
// scratch tree with archives. arj is the real one (behind a line that logs
// each run); the shell, the pager, the
// editor, the scanner and the print spooler are stand-ins that log and exit,
// and PATH holds nothing else, so no key can reach a real shell. When run as
// root the program runs as nobody, so it cannot write outside the tree it owns.
//
// After each batch the program must be back waiting for a key (asleep, no
// child, no CPU used) within 10 s, unless a child runs. A program that ends
// by the Quit menu is started again; any other end is a failure. At the end
// Ctrl-C ends the last one. Passing: no crash, no hang, the terminal as it was
// after every run, the private temporary directory empty, and nothing changed
// outside the scratch tree.
//
// KV_SOAK_KEYS (default 2000) and KV_SOAK_SEED (default 1) choose the run;
// scripts/soak.sh runs it with any count and seed.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/real_arj.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

constexpr int hang_limit_ms = 10000;
constexpr int child_limit_ms = 120000;
constexpr unsigned nobody = 65534;

long env_number(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return (v != nullptr && *v != '\0') ? std::strtol(v, nullptr, 10) : fallback;
}

int elapsed_ms(clock_type::time_point since) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - since).count());
}

void sleep_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void write_file(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Every name under root with its kind, size, mode and modification time.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    auto note = [&](const fs::path& p) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0) return;
        std::ostringstream s;
        s << st.st_mode << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << '.'
          << st.st_mtim.tv_nsec;
        out[p.string()] = s.str();
    };
    note(root);
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        note(it->path());
    return out;
}

// One process as /proc shows it: running state, CPU ticks used, its children.
struct process_view {
    bool exists = false;
    char state = '?';
    unsigned long long ticks = 0;
    std::string comm;
    std::vector<int> children;
};

process_view look_at(int pid) {
    process_view v;
    std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat_file, line)) return v;
    const std::size_t open = line.find('(');
    const std::size_t close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) return v;
    v.exists = true;
    v.comm = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    std::vector<std::string> fields;
    while (rest >> field)
        fields.push_back(field);
    if (fields.size() > 12) {
        v.state = fields[0][0];
        v.ticks = std::stoull(fields[11]) + std::stoull(fields[12]);
    }
    std::ifstream kids("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                       "/children");
    int child = 0;
    while (kids >> child)
        v.children.push_back(child);
    return v;
}

// The program is the child of the pane's wrapper script named kivotal.
int program_pid(kv_e2e::tmux_session& s) {
    const int pane = s.pane_pid();
    if (pane <= 0) return -1;
    for (const int child : look_at(pane).children)
        if (look_at(child).comm == "kivotal") return child;
    return -1;
}

// The keys and their weights: mostly moving and choosing, some typing.
struct weighted_key {
    const char* name; // tmux key name, or literal text when literal
    int weight;
    bool literal = false;
};

const std::vector<weighted_key>& key_table() {
    static const std::vector<weighted_key> table = [] {
        std::vector<weighted_key> t = {
            {"Up", 60},     {"Down", 80},   {"Left", 40},   {"Right", 40},  {"Enter", 60},
            {"Escape", 45}, {"Tab", 15},    {"BTab", 4},    {"Space", 15},  {"Home", 12},
            {"End", 12},    {"PPage", 8},   {"NPage", 8},   {"BSpace", 8},  {"DC", 3},
            {"IC", 3},      {"F1", 3},      {"F2", 2},      {"F3", 2},      {"F5", 2},
            {"F10", 2},     {"M-x", 1},     {"M-a", 1},     {"*", 3, true}, {".", 3, true},
            {"?", 2, true}, {"-", 2, true}, {"/", 1, true},
        };
        static const char* const letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                              "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
                                              "u", "v", "w", "x", "y", "z", "A", "E", "F", "L",
                                              "N", "Q", "X", "Y", "0", "1", "2", "3", "5", "9"};
        for (const char* l : letters)
            t.push_back({l, 4, true});
        return t;
    }();
    return table;
}

class soak : public ::testing::Test {
  protected:
    void SetUp() override {
        as_nobody_ = ::geteuid() == 0;
        const fs::path root = scratch_.path();
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        for (const fs::path& d : {work_, home_, tmp_, bin_, work_ / "SUB", work_ / "SUB" / "DEEP",
                                  sentinel_, sentinel_ / "inner"})
            fs::create_directories(d);
        make_tree();
        make_stand_ins();
        if (as_nobody_) {
            for (fs::recursive_directory_iterator it(sandbox_), end; it != end; ++it)
                ASSERT_EQ(::lchown(it->path().c_str(), nobody, nobody), 0) << it->path();
            ASSERT_EQ(::lchown(sandbox_.c_str(), nobody, nobody), 0);
        }
        sentinel_before_ = snapshot(sentinel_);
    }
    void TearDown() override {
        session_.reset();
        ASSERT_TRUE(scratch_.remove());
    }

    void make_tree() {
        write_file(work_ / "README.TXT", "a few words\n");
        write_file(work_ / "notes.txt", std::string(3000, 'n'));
        write_file(work_ / "DATA.BIN", std::string(20000, '\x01'));
        write_file(work_ / "SUB" / "ONE.TXT", "one\n");
        write_file(work_ / "SUB" / "DEEP" / "TWO.TXT", "two\n");
        write_file(work_ / "NOTARJ.ARJ", "this is not an archive");
        int status = 0;
        kv_test::run_arj(work_.string(), home_.string(), "a -r -y MAIN.ARJ README.TXT SUB",
                         &status);
        ASSERT_EQ(status, 0);
        kv_test::run_arj(work_.string(), home_.string(), "a -y small.arj notes.txt", &status);
        ASSERT_EQ(status, 0);
        for (const char* name : {"KEEP.TXT", "inner/KEEP.TXT"})
            write_file(sentinel_ / name, "sentinel\n");
        kv_test::run_arj(sentinel_.string(), home_.string(), "a -y KEEP.ARJ KEEP.TXT", &status);
        ASSERT_EQ(status, 0);
    }

    // Each stand-in logs its name and arguments and exits 0.
    void make_stand_ins() {
        const fs::path log = sandbox_ / "stand-ins.log";
        for (const char* name : {"shell", "list", "sensible-pager", "pager", "edit",
                                 "sensible-editor", "editor", "scan", "clamscan", "lpr"}) {
            const fs::path p = bin_ / name;
            write_file(p, "#!/bin/sh\necho \"$0 $*\" >> '" + log.string() + "'\nexit 0\n");
            fs::permissions(p, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        }
        // The real arj and rearj, through a line in the log of their own.
        for (const char* name : {"arj", "rearj"}) {
            const fs::path p = bin_ / name;
            write_file(p, std::string("#!/bin/sh\necho \"$0 $*\" >> '") +
                              (sandbox_ / "arj.log").string() + "'\nexec /usr/bin/" + name +
                              " \"$@\"\n");
            fs::permissions(p, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
        }
    }

    void start() {
        kv_e2e::options o;
        o.workdir = work_.string();
        o.home = home_.string();
        o.tmpdir = tmp_.string();
        o.path = bin_.string();
        o.env = {{"COMSPEC", (bin_ / "shell").string()}, {"SHELL", (bin_ / "shell").string()}};
        const char* build = std::getenv("KV_BUILD_DIR");
        const std::string program = std::string(build != nullptr ? build : ".") + "/kivotal";
        if (as_nobody_) {
            o.program = "/usr/bin/setpriv";
            o.args = {"--reuid=65534", "--regid=65534", "--clear-groups", "--", program, "x"};
        } else {
            o.program = program;
            o.args = {"x"};
        }
        session_.reset();
        session_ = std::make_unique<kv_e2e::tmux_session>(o);
        ASSERT_TRUE(session_->started()) << session_->error();
        ASSERT_TRUE(session_->wait_for_text("<KIVOTAL>", 10000)) << session_->screen_text();
        pid_ = -1;
        for (int i = 0; i < 200 && pid_ < 0; ++i, sleep_ms(10))
            pid_ = program_pid(*session_);
        ASSERT_GT(pid_, 0) << "no kivotal process in the pane";
        ++runs_;
    }

    // What the failure report needs to repeat the run.
    std::string context(const std::string& what) {
        std::ostringstream s;
        s << what << "\nseed " << seed_ << ", key " << sent_ << " of " << total_ << ", run "
          << runs_ << "\nlast keys:";
        for (const std::string& k : last_keys_)
            s << ' ' << k;
        if (session_) s << "\nscreen:\n" << session_->screen_text();
        return s.str();
    }

    // The program's private temporary directory holds nothing of it: a slot
    // directory "<n>" and its lock "<n>.lock" stay for the next run to take,
    // but no file is left in a slot.
    void expect_private_dir_empty() {
        const fs::path dir = tmp_ / ("kv" + std::to_string(as_nobody_ ? nobody : ::geteuid()));
        std::error_code ec;
        if (!fs::exists(dir, ec)) return;
        std::string left;
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end;
             it.increment(ec)) {
            const fs::path rel = fs::relative(it->path(), dir);
            const bool slot = it.depth() == 0 && it->is_directory();
            const bool lock = it.depth() == 0 && rel.extension() == ".lock";
            if (!slot && !lock) left += " " + rel.string();
        }
        EXPECT_TRUE(left.empty()) << context("left in the private directory:" + left);
    }

    // A program that has ended: only the Quit menu (0), or Ctrl-C at the
    // end (5) when allowed, is a sound end; the terminal is as it was.
    void check_end(bool ctrl_c_allowed) {
        const int code = session_->wait_exit(5000);
        const bool sound = code == 0 || (ctrl_c_allowed && code == 5);
        EXPECT_TRUE(sound) << context("the program ended with " + std::to_string(code));
        EXPECT_FALSE(session_->stty_before().empty());
        EXPECT_EQ(session_->stty_before(), session_->stty_after())
            << context("terminal not restored");
        expect_private_dir_empty();
    }

    // Waits until the program waits for a key again. True when it does, or a
    // child runs (keys then go to the child); false when it has ended.
    bool wait_ready() {
        const auto start = clock_type::now();
        auto child_since = clock_type::time_point{};
        sleep_ms(8);
        unsigned long long last_ticks = ~0ull;
        int quiet = 0;
        for (;;) {
            const process_view p = look_at(pid_);
            if (!p.exists || p.state == 'Z') return false;
            if (!p.children.empty()) {
                if (child_since == clock_type::time_point{}) child_since = clock_type::now();
                if (elapsed_ms(child_since) > child_limit_ms) {
                    ADD_FAILURE() << context("a child has run for two minutes");
                    return false;
                }
                // A child that waits for input gets the next keys.
                if (elapsed_ms(start) > 300) return true;
                sleep_ms(20);
                continue;
            }
            child_since = clock_type::time_point{};
            if (p.state == 'S' && p.ticks == last_ticks) {
                if (++quiet >= 2) return true;
            } else {
                quiet = 0;
            }
            last_ticks = p.ticks;
            if (elapsed_ms(start) > hang_limit_ms) {
                ADD_FAILURE() << context("no frame for 10 s and no child: hang");
                return false;
            }
            sleep_ms(6);
        }
    }

    void send(const weighted_key& k) {
        if (k.literal)
            session_->send_text(k.name);
        else
            session_->send_keys({k.name});
        last_keys_.push_back(k.literal ? std::string("'") + k.name + "'" : k.name);
        if (last_keys_.size() > 50) last_keys_.pop_front();
        ++sent_;
    }

    kv_test::scratch_dir scratch_{"kvsoak"};
    fs::path sandbox_ = fs::path(scratch_.path()) / "sandbox";
    fs::path work_ = sandbox_ / "work";
    fs::path home_ = sandbox_ / "home";
    fs::path tmp_ = sandbox_ / "tmp";
    fs::path bin_ = sandbox_ / "bin";
    fs::path sentinel_ = fs::path(scratch_.path()) / "sentinel";
    std::map<std::string, std::string> sentinel_before_;
    bool as_nobody_ = false;
    std::unique_ptr<kv_e2e::tmux_session> session_;
    int pid_ = -1;
    long seed_ = 1;
    long total_ = 0;
    long sent_ = 0;
    int runs_ = 0;
    std::deque<std::string> last_keys_;
};

TEST_F(soak, random_keys_leave_no_crash_hang_or_trace) {
    seed_ = env_number("KV_SOAK_SEED", 1);
    total_ = env_number("KV_SOAK_KEYS", 2000);
    std::mt19937_64 random(static_cast<std::uint64_t>(seed_));
    const auto& table = key_table();
    std::vector<int> weights;
    for (const auto& k : table)
        weights.push_back(k.weight);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> batch(1, 4);

    ASSERT_NO_FATAL_FAILURE(start());
    while (sent_ < total_ && !HasFailure()) {
        for (int n = batch(random); n > 0 && sent_ < total_; --n)
            send(table[pick(random)]);
        if (wait_ready()) continue;
        if (HasFailure()) break;
        // The program ended: by the Quit menu it starts again.
        check_end(false);
        if (HasFailure()) break;
        ASSERT_NO_FATAL_FAILURE(start());
    }
    if (!HasFailure()) {
        // The end: Ctrl-C ends the program (or first the child that runs).
        for (int attempt = 0; attempt < 5 && session_->running(); ++attempt) {
            session_->send_keys({"C-c"});
            if (session_->wait_exit(3000) >= 0) break;
        }
        check_end(true);
    }
    EXPECT_EQ(snapshot(sentinel_), sentinel_before_)
        << context("the tree outside the scratch area changed");
    const auto lines_of = [](const fs::path& p) {
        int n = 0;
        std::ifstream log(p);
        for (std::string line; std::getline(log, line);)
            ++n;
        return n;
    };
    std::cout << "soak: seed " << seed_ << ", " << sent_ << " keys, " << runs_ << " runs, "
              << lines_of(sandbox_ / "arj.log") << " arj runs, "
              << lines_of(sandbox_ / "stand-ins.log") << " stand-in calls"
              << (HasFailure() ? ", FAILED" : ", passed") << std::endl;
}

} // namespace
