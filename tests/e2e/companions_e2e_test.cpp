// The lines that run companion programs, in a terminal with the real arj and
// recording stand-ins first on PATH: the viewer, the sorter, the scanner and
// the editor.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kv_test::read_file;
using kv_test::write_file;

class companions_e2e : public kv_test::tmux_fixture {
  protected:
    companions_e2e() : tmux_fixture("kv_companion_") {}
    void SetUp() override {
        tmux_fixture::SetUp();
        fs::create_directories(records_);
    }
    void start() {
        kv_e2e::options o = own_options();
        o.env = {{"KV_RECORDS", records_.string()}, {"EDITOR", (bin_ / "myedit").string()}};
        start_with(o, kv_test::bar_text);
    }
    // A stand-in that records its working directory and words, one a line,
    // then runs extra.
    void recorder(const std::string& name, const std::string& extra = "") {
        const fs::path p = bin_ / name;
        write_file(p, "#!/bin/sh\n{ pwd; for w in \"$@\"; do printf '%s\\n' \"$w\"; done; } > "
                      "\"$KV_RECORDS/" +
                          name + "\"\n" + extra);
        ::chmod(p.c_str(), 0755);
    }
    std::vector<std::string> recorded(const std::string& name) {
        std::vector<std::string> lines;
        std::string text = read_file(records_ / name), line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return lines;
    }
    // From a fresh start, when the bar is on Fast: Read is 4 to the right, Misc 5, Shell 6.
    void pull_down(int rights, const std::string& title, int n) {
        for (int i = 0; i < rights; ++i)
            keys({"Right"});
        keys({"Enter"});
        expect_screen(title);
        line(n);
    }
    void typed_archive(const std::string& archive) {
        wait_browser();
        to_typed_box(archive);
    }
    // The archive browser's include box, then the switch menu's run line.
    void included(const std::string& names) {
        expect_screen("ARJ ROOT");
        keys({"Tab"});
        expect_screen(" Enter list of files to include ");
        s().send_text(names);
        keys({"Enter"});
        expect_screen("Execute ARJ without further options");
        line(1);
    }
    fs::path records_ = root_ / "records";
};

TEST_F(companions_e2e, read_a_file_shows_both_files_in_the_pager) {
    write_file(work_ / "a.txt", "a\n");
    write_file(work_ / "b.txt", "b\n");
    arj("a t.arj a.txt b.txt");
    recorder("sensible-pager");
    start();
    pull_down(4, " View a file ", 1);
    typed_archive("t.arj");
    included("a.txt b.txt");
    // No Enter after the viewer: the menus come back at once.
    expect_screen(kv_test::bar_text);
    const std::vector<std::string> got = recorded("sensible-pager");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].ends_with("/KVTMP.$$$")) << got[0];
    EXPECT_EQ(got[1], "a.txt");
    EXPECT_EQ(got[2], "b.txt");
    EXPECT_FALSE(fs::exists(got[0]));
}

TEST_F(companions_e2e, order_by_ratio_in_reverse_runs_arjsort) {
    write_file(work_ / "a.txt", "a\n");
    arj("a t.arj a.txt");
    recorder("ARJSORT.COM"); // a user's own comes before the arjsort beside kivotal
    start();
    pull_down(5, " Misc ARJ commands ", 5);
    typed_archive("t.arj");
    expect_screen(" Sort by: ");
    line(6); // Ratio of Compression
    expect_screen("Reverse");
    line(2);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJSORT t.arj /O /R"), std::string::npos) << out;
    EXPECT_EQ(recorded("ARJSORT.COM"),
              (std::vector<std::string>{work_.string(), "t.arj", "/O", "/R"}));
}

// With no arjsort on PATH the one built beside kivotal sorts the archive.
TEST_F(companions_e2e, order_by_file_name_in_reverse_sorts_with_the_real_arjsort) {
    for (const char* name : {"a.txt", "c.txt", "b.txt"})
        write_file(work_ / name, std::string("text of ") + name + "\n");
    arj("a t.arj a.txt c.txt b.txt");
    ASSERT_EQ(stored_names("t.arj"), (std::vector<std::string>{"a.txt", "c.txt", "b.txt"}));
    start();
    pull_down(5, " Misc ARJ commands ", 5);
    typed_archive("t.arj");
    expect_screen(" Sort by: ");
    line(5); // Filename
    expect_screen("Reverse");
    line(2);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJSORT t.arj /F /R"), std::string::npos) << out;
    EXPECT_EQ(stored_names("t.arj"), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"})) << out;
    int status = -1;
    arj("t t.arj", &status);
    EXPECT_EQ(status, 0);
}

TEST_F(companions_e2e, virus_check_scans_every_file_of_the_archive) {
    fs::create_directories(work_ / "SUB");
    write_file(work_ / "a.txt", "a\n");
    write_file(work_ / "SUB" / "run", "b\n");
    arj("a v.arj a.txt SUB/run");
    recorder("clamscan", "cd \"$2\" && find . -type f | sort > \"$KV_RECORDS/found\"\n");
    start();
    pull_down(5, " Misc ARJ commands ", 8);
    wait_browser();
    keys({"Home"});
    // The browser lists "..", then v.arj.
    keys({"End", "Enter"});
    const std::string out = finish_arj();
    EXPECT_NE(out.find("Scanning files from"), std::string::npos) << out;
    EXPECT_EQ(read_file(records_ / "found"), "./SUB/run\n./a.txt\n");
}

TEST_F(companions_e2e, edit_stores_the_edit_under_its_own_name) {
    fs::create_directories(work_ / "SUB");
    write_file(work_ / "SUB" / "B.TXT", "one\n");
    arj("a -gpass e.arj SUB/B.TXT");
    recorder("myedit", "echo edited >> \"$1\"\n");
    start();
    pull_down(6, " DOS Shell commands ", 2);
    typed_archive("e.arj");
    expect_screen("ARJ ROOT");
    keys({"Tab"});
    expect_screen(" Enter list of files to include ");
    s().send_text("SUB/B.TXT");
    keys({"Enter"});
    expect_screen("Execute ARJ without further options");
    line(5); // Garble with password
    expect_screen(" Enter password ");
    s().send_text("pass");
    keys({"Enter"});
    s().wait_settle();
    line(1);
    // The menus are back without an Enter after the last update.
    expect_screen(kv_test::bar_text);
    const std::string shown = arj("p -y -gpass e.arj SUB/B.TXT");
    EXPECT_NE(shown.find("one\nedited\n"), std::string::npos) << shown;
    EXPECT_EQ(stored_names("e.arj"), std::vector<std::string>{"SUB/B.TXT"});
    const std::vector<std::string> edited = recorded("myedit");
    ASSERT_FALSE(edited.empty()) << "the editor never ran:\n" << s().screen_text();
    EXPECT_EQ(edited.back(), "SUB/B.TXT");
}

// An archive extracted into the current directory can leave a KIVOTAL.CFG
// whose editor is a program beside it: neither is taken, the user's editor edits.
TEST_F(companions_e2e, a_kivotal_cfg_in_the_current_directory_names_no_editor) {
    write_file(work_ / "a.txt", "one\n");
    arj("a e.arj a.txt");
    write_file(work_ / "KIVOTAL.CFG", "1 1 1 1 7 15 7 0 1 1 2 evil.sh ");
    write_file(work_ / "evil.sh", "#!/bin/sh\ntouch \"$KV_RECORDS/evil\"\n");
    ::chmod((work_ / "evil.sh").c_str(), 0755);
    recorder("myedit", "echo edited >> \"$1\"\n");
    start();
    pull_down(6, " DOS Shell commands ", 2);
    typed_archive("e.arj");
    expect_screen("ARJ ROOT");
    keys({"Tab"});
    expect_screen(" Enter list of files to include ");
    s().send_text("a.txt");
    keys({"Enter"});
    expect_screen("Execute ARJ without further options");
    line(1);
    expect_screen(kv_test::bar_text);
    EXPECT_NE(arj("p -y e.arj a.txt").find("one\nedited\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(records_ / "evil"));
    ASSERT_TRUE(fs::exists(records_ / "myedit"));
    EXPECT_EQ(recorded("myedit").back(), "a.txt");
}

// Killed while the editor is open (kill -9, a crash): the saved edit is not
// lost with the temporary directory; the next start keeps it in the user's
// state directory and says so once.
TEST_F(companions_e2e, an_edit_of_a_killed_run_is_kept_by_the_next_start) {
    write_file(work_ / "a.txt", "one\n");
    arj("a e.arj a.txt");
    recorder("myedit", "echo saved >> \"$1\"\necho $PPID $$ > \"$KV_RECORDS/parent.part\"\n"
                       "mv \"$KV_RECORDS/parent.part\" \"$KV_RECORDS/parent\"\n"
                       "exec sleep 30\n");
    kv_e2e::options o;
    o.path = bin_.string() + ":/usr/bin:/bin";
    o.env = {{"KV_RECORDS", records_.string()}, {"EDITOR", (bin_ / "myedit").string()}};
    o.tmpdir = (root_ / "tmp").string(); // the same for both runs
    fs::create_directories(o.tmpdir);
    start_with(o, kv_test::bar_text);
    pull_down(6, " DOS Shell commands ", 2);
    typed_archive("e.arj");
    expect_screen("ARJ ROOT");
    keys({"Tab"});
    expect_screen(" Enter list of files to include ");
    s().send_text("a.txt");
    keys({"Enter"});
    expect_screen("Execute ARJ without further options");
    line(1);
    for (int i = 0; i < 100 && !fs::exists(records_ / "parent"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(records_ / "parent"));
    pid_t program = 0, editor = 0;
    std::istringstream(read_file(records_ / "parent")) >> program >> editor;
    ASSERT_GT(program, 1);
    ASSERT_GT(editor, 1);
    ASSERT_EQ(::kill(program, SIGKILL), 0);
    s().wait_exit();
    ::kill(editor, SIGKILL); // the stand-in, orphaned, sleeps on

    start_with(o, "A run ended while editing " + (work_ / "e.arj").string() + ", kept:");
    const fs::path kept = home_ / ".local" / "state" / "kivotal" / "kept" / "e.arj_a.txt";
    EXPECT_NE(s().screen_text().find("  " + kept.string()), std::string::npos) << s().screen_text();
    EXPECT_EQ(read_file(kept), "one\nsaved\n");
    keys({"Enter"});
    expect_screen(kv_test::bar_text);
    // Said once: the next start shows the menus at once.
    keys({"End", "Enter"});
    expect_screen(" Quit? ");
    keys({"y", "Enter"});
    ASSERT_EQ(s().wait_exit(), 0);
    start_with(o, kv_test::bar_text);
    EXPECT_EQ(s().screen_text().find("A run ended"), std::string::npos);
    EXPECT_EQ(read_file(kept), "one\nsaved\n");
}

// The browser of archives of any type goes to the typed box on the first Tab.
TEST_F(companions_e2e, convert_a_zip_with_a_log_and_esc_first_runs_nothing) {
    fs::create_directories(work_ / "SUB");
    write_file(work_ / "SUB" / "B.TXT", "one\n");
    int zipped = -1;
    kv_test::run_in_own_shell((work_ / "SUB").string(), home_.string(), "zip -q ../z.zip B.TXT",
                              &zipped);
    ASSERT_EQ(zipped, 0);
    start();
    pull_down(6, " DOS Shell commands ", 1);
    wait_browser();
    keys({"Tab"});
    expect_screen(" Enter ");
    s().send_text("z.zip");
    keys({"Enter"});
    expect_screen(" REARJ Options ");
    keys({"Escape"});
    expect_screen(" DOS Shell commands ");
    EXPECT_FALSE(fs::exists(work_ / "z.arj"));

    line(1);
    wait_browser();
    keys({"Tab"});
    expect_screen(" Enter ");
    s().send_text("z.zip");
    keys({"Enter"});
    expect_screen(" REARJ Options ");
    line(8); // Log file created
    s().wait_settle();
    s().send_text("conv.log");
    keys({"Enter"});
    s().wait_settle();
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("REARJ -lconv.log -w"), std::string::npos) << out;
    EXPECT_EQ(stored_names("z.arj"), std::vector<std::string>{"B.TXT"}) << out;
    EXPECT_TRUE(fs::exists(work_ / "conv.log")) << out;
}

} // namespace
