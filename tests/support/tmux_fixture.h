// One program in tmux over a scratch directory of the test's own: a work
// directory it runs in, a HOME for arj, in which arj never meets a dotfile, a
// directory for the test's stand-ins and a private TMPDIR.
#pragma once
#include "tests/e2e/tmux_rig.h"
#include "tests/support/real_arj.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kv_test {

// What shows when the menus are back, and what the frame shows after a child.
inline const char* const bar_text = "<KIVOTAL>  Fast  Add";
inline const char* const continue_text = "Press ENTER to continue:";

class tmux_fixture : public ::testing::Test {
  protected:
    explicit tmux_fixture(const std::string& prefix) : scratch_(prefix) {}

    void SetUp() override {
        for (const std::filesystem::path& d : {work_, home_, bin_, tmp_})
            std::filesystem::create_directories(d);
        std::filesystem::permissions(tmp_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
    }

    // The program's options over the fixture: its TMPDIR, and on PATH the
    // stand-ins first when with_stand_ins, then the system.
    kv_e2e::options own_options(bool with_stand_ins = true) const {
        kv_e2e::options o;
        o.tmpdir = tmp_.string();
        o.path = with_stand_ins ? bin_.string() + ":" + own_path : own_path;
        return o;
    }
    void TearDown() override {
        session_.reset();
        ASSERT_TRUE(scratch_.remove());
    }

    // Starts the program in the work directory with the test's HOME, past
    // its banner, and waits for first_screen.
    void start_with(kv_e2e::options o, const std::string& first_screen) {
        o.args = {"x"}; // no banner
        o.workdir = work_.string();
        o.home = home_.string();
        session_ = std::make_unique<kv_e2e::tmux_session>(o);
        ASSERT_TRUE(session_->started()) << session_->error();
        expect_screen(first_screen);
    }
    kv_e2e::tmux_session& s() { return *session_; }
    void keys(std::initializer_list<std::string> k) { s().send_keys(k); }

    // Waits for the screen to show needle and to settle; after a fatal
    // failure it waits no more, so a lost program fails the test quickly.
    void expect_screen(const std::string& needle, int timeout_ms = 10000) {
        if (HasFatalFailure()) return;
        ASSERT_TRUE(s().wait_for_text(needle, timeout_ms)) << "waiting for " << needle << "\n"
                                                           << s().screen_text();
        ASSERT_TRUE(s().wait_settle());
    }
    // Waits until what the program and its children wrote since the menus
    // went away shows needle; returns that output.
    std::string wait_output(const std::string& needle) {
        if (HasFatalFailure()) return {};
        for (int i = 0; i < 150; ++i) {
            std::string out = s().program_output();
            if (out.find(needle) != std::string::npos) return out;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const std::string out = s().program_output();
        [&] { FAIL() << "no " << needle << " in output:\n" << out; }();
        return out;
    }
    // Line n (from 1) of the pull-down or menu that is open, then the screen settled.
    void line(int n) {
        keys({"Home"});
        for (int i = 1; i < n; ++i)
            keys({"Down"});
        keys({"Enter"});
        s().wait_settle();
    }
    // From the directory browser to the typed box: Tab toggles the wildcard
    // once, the second Tab asks for the box.
    void to_typed_box(const std::string& text) {
        keys({"Tab"});
        s().wait_settle();
        keys({"Tab"});
        expect_screen(" Enter ");
        s().send_text(text);
        keys({"Enter"});
    }
    void wait_browser() { expect_screen("Current working directory"); }

    // Waits for ARJ to finish, returns what was shown, and goes back to the menus.
    std::string finish_arj() {
        std::string out = wait_output(continue_text);
        keys({"Enter"});
        expect_screen(bar_text);
        return out;
    }
    // arj itself, with the test's HOME; returns its output, status in *status.
    std::string arj(const std::string& arguments, int* status = nullptr) {
        return run_arj(work_.string(), home_.string(), arguments, status);
    }
    // The names stored in an archive, in archive order.
    std::vector<std::string> stored_names(const std::string& archive) {
        std::vector<std::string> names;
        const std::string out = arj("v " + archive);
        std::size_t at = 0;
        while ((at = out.find(") ", at)) != std::string::npos) {
            const std::size_t line_start = out.rfind('\n', at) + 1;
            const std::size_t end = out.find('\n', at);
            if (at - line_start == 3) names.push_back(out.substr(at + 2, end - at - 2));
            at = end;
        }
        return names;
    }

    scratch_dir scratch_;
    std::filesystem::path root_ = scratch_.path();
    std::filesystem::path work_ = root_ / "work";
    std::filesystem::path home_ = root_ / "home";
    std::filesystem::path bin_ = root_ / "bin"; // the test's stand-ins
    std::filesystem::path tmp_ = root_ / "tmp";
    std::unique_ptr<kv_e2e::tmux_session> session_;
};

} // namespace kv_test
