// The Fast and Add pull-downs in a terminal with the real arj: archives chosen
// in the browser and typed, files marked in several directories, switches from
// the three Options menus, Space on the bar, Archive-first order, and Esc.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kv_e2e::options;
using kv_e2e::tmux_session;
using kv_test::write_file;

using kv_test::bar_text;

// One program in tmux over a work directory of its own, in which arj never
// meets a dotfile.
class fast_add_e2e : public kv_test::tmux_fixture {
  protected:
    fast_add_e2e() : tmux_fixture("kv_fastadd_") {}
    void start(const char* first_screen = bar_text) { start_with({}, first_screen); }
    static bool ends_with(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    bool any_list_file() {
        for (const auto& e : fs::recursive_directory_iterator(s().dir()))
            if (e.path().filename().string().rfind("KV", 0) == 0 && e.path().extension() == ".$$$")
                return true;
        return false;
    }
};

TEST_F(fast_add_e2e, every_fast_item_through_the_browser_and_the_typed_box) {
    write_file(work_ / "a.txt", "first a\n");
    write_file(work_ / "b.txt", "first b\n");
    fs::create_directories(work_ / "x");
    fs::create_directories(work_ / "y");
    start();
    const std::string archive = (work_ / "fast.arj").string();
    // Entries of the work directory in the archive browser: ".", "..", "x",
    // "y", then fast.arj (End).
    struct step {
        int line;
        const char* command;
        bool typed;
    };
    const step steps[] = {{1, "a", true},       {1, "a", false},    {5, "u", false},
                          {5, "u", true},       {3, "f", false},    {3, "f", true},
                          {4, "l -jp+", false}, {4, "l -jp+", true}};
    for (const step& st : steps) {
        if (st.line == 5 && !st.typed) write_file(work_ / "c.txt", "new c\n");
        if (st.line == 3 && !st.typed) write_file(work_ / "a.txt", "second a, longer\n");
        keys({"Enter"}); // the bar opens Fast
        expect_screen(" ARJ Fast Operations ");
        line(st.line);
        wait_browser();
        if (st.typed) {
            to_typed_box(archive);
        } else {
            keys({"End", "Enter"});
        }
        const std::string out = finish_arj();
        EXPECT_NE(out.find(std::string("ARJ ") + st.command + " " + archive + "\n"),
                  std::string::npos)
            << out;
    }
    EXPECT_EQ(stored_names("fast.arj"), (std::vector<std::string>{"b.txt", "a.txt", "c.txt"}));
    int status = -1;
    EXPECT_NE(arj("p fast.arj a.txt", &status).find("second a, longer"), std::string::npos);

    // Extract, chosen in the browser inside x: arj runs there.
    fs::copy_file(archive, work_ / "x" / "fast.arj");
    keys({"Enter"});
    expect_screen(" ARJ Fast Operations ");
    line(2);
    wait_browser();
    keys({"Home", "Down", "Down", "Enter"}); // into x
    expect_screen("/x ");
    keys({"End", "Enter"});
    std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ e  " + (work_ / "x" / "fast.arj").string() + " " +
                       (work_ / "x").string() + "/\n"),
              std::string::npos)
        << out;
    EXPECT_TRUE(fs::exists(work_ / "x" / "c.txt"));

    // Extract typed, after moving to y in the browser.
    keys({"Enter"});
    expect_screen(" ARJ Fast Operations ");
    line(2);
    wait_browser();
    keys({"Home", "Down", "Enter"}); // ".." back to the work directory
    s().wait_settle();
    keys({"Home", "Down", "Down", "Down", "Enter"}); // into y
    expect_screen("/y ");
    to_typed_box(archive);
    out = finish_arj();
    EXPECT_NE(out.find("ARJ e  " + archive + " " + (work_ / "y").string() + "/\n"),
              std::string::npos)
        << out;
    EXPECT_TRUE(fs::exists(work_ / "y" / "a.txt"));
    EXPECT_TRUE(fs::exists(work_ / "y" / "c.txt"));
}

TEST_F(fast_add_e2e, add_takes_exactly_the_files_marked_in_two_directories) {
    for (const char* name : {"a.txt", "b.txt", "d.txt", "sub/c.txt", "sub/e.txt"})
        write_file(work_ / name, std::string(name) + "\n");
    start();
    keys({"Right", "Enter"}); // Add
    expect_screen(" Create/Add/Update archive");
    line(1);
    wait_browser();
    to_typed_box((work_ / "marks.arj").string());
    expect_screen("Files to Update/Exclude Selection");
    // ".", "..", "sub", a.txt, b.txt, d.txt
    keys({"Down", "Down", "Down", "Space", "Down", "Space"}); // a.txt and d.txt
    keys({"Home", "Down", "Down", "Enter"});                  // into sub
    expect_screen("/sub ");
    keys({"Left", "Right", "End", "Space", "Enter"}); // all, none, then e.txt
    expect_screen(" Options 1 ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ a  -p " + (work_ / "marks.arj").string() + " !"), std::string::npos)
        << out;
    const std::vector<std::string> names = stored_names("marks.arj");
    ASSERT_EQ(names.size(), 3u) << out;
    EXPECT_TRUE(ends_with(names[0], "/a.txt")) << names[0];
    EXPECT_TRUE(ends_with(names[1], "/d.txt")) << names[1];
    EXPECT_TRUE(ends_with(names[2], "/sub/e.txt")) << names[2];
    EXPECT_FALSE(any_list_file());
}

// Move with "star*.txt" marked moves that file alone: arj reads the name
// literally. The name with a backslash is told on the screen and stays.
TEST_F(fast_add_e2e, move_takes_only_the_marked_wildcard_name) {
    for (const char* name : {"*", "back\\slash.txt", "important.txt", "star*.txt", "starfish.txt"})
        write_file(work_ / name, std::string(name) + "\n");
    start();
    keys({"Right", "Enter"}); // Add
    expect_screen(" Create/Add/Update archive");
    line(3); // Move files to archive
    wait_browser();
    const std::string archive = (work_ / "moved.arj").string();
    to_typed_box(archive);
    expect_screen("Files to Update/Exclude Selection");
    // ".", "..", "*", "back\slash.txt", "important.txt", "star*.txt", "starfish.txt"
    keys({"Down", "Down", "Down", "Space", "Down", "Space", "Enter"});
    expect_screen("Left out, ARJ cannot take: back\\slash.txt");
    keys({"Enter"});
    expect_screen(" Options 1 ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ m  -p " + archive + " !"), std::string::npos) << out;
    const std::vector<std::string> names = stored_names(archive);
    ASSERT_EQ(names.size(), 1u) << out;
    EXPECT_TRUE(ends_with(names[0], "/star*.txt")) << names[0];
    for (const char* name : {"*", "back\\slash.txt", "important.txt", "starfish.txt"})
        EXPECT_TRUE(fs::exists(work_ / name)) << name << " is still on disk";
    EXPECT_FALSE(fs::exists(work_ / "star*.txt")) << "the marked file was moved";
    EXPECT_FALSE(any_list_file());
}

TEST_F(fast_add_e2e, switches_of_the_three_menus_reach_arj_with_the_password_masked) {
    write_file(work_ / "a.txt", "secret text\n");
    start();
    keys({"Right", "Enter"});
    expect_screen(" Create/Add/Update archive");
    line(1);
    wait_browser();
    to_typed_box("sw.arj");
    wait_browser();
    to_typed_box("a.txt");
    expect_screen(" Options 1 ");
    line(13); // Garble with password
    expect_screen(" Enter password ");
    s().send_text("hush");
    ASSERT_TRUE(s().wait_for_text("****"));
    EXPECT_EQ(s().screen_text().find("hush"), std::string::npos);
    keys({"Enter"});
    s().wait_settle();
    line(2); // More options
    expect_screen(" Options 2 ");
    line(12); // Method of compression
    expect_screen("Less memory & compression");
    line(3); // -m2
    line(2);
    expect_screen(" Options 3 ");
    line(14); // Test temporary archive
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ a  -g**** -m2 -jt sw.arj a.txt\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("hush"), std::string::npos);
    int status = -1;
    arj("t sw.arj -ghush", &status);
    EXPECT_EQ(status, 0);
    arj("t sw.arj -gwrong", &status);
    EXPECT_NE(status, 0);
}

TEST_F(fast_add_e2e, freshen_takes_the_files_marked_in_the_archive_browser) {
    write_file(work_ / "a.txt", "old a\n");
    write_file(work_ / "b.txt", "old b\n");
    arj("a fr.arj a.txt b.txt");
    const auto later = fs::last_write_time(work_ / "a.txt") + std::chrono::seconds(10);
    write_file(work_ / "a.txt", "new a\n");
    write_file(work_ / "b.txt", "new b\n");
    fs::last_write_time(work_ / "a.txt", later);
    fs::last_write_time(work_ / "b.txt", later);
    start();
    keys({"Right", "Enter"});
    expect_screen(" Create/Add/Update archive");
    line(2); // Freshen archive
    wait_browser();
    keys({"End", "Enter"}); // fr.arj
    expect_screen("ARJ ROOT");
    keys({"Space", "Enter"}); // a.txt only
    expect_screen(" Options 1 ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ f  -p " + (work_ / "fr.arj").string() + " !"), std::string::npos)
        << out;
    EXPECT_NE(arj("p fr.arj a.txt").find("new a"), std::string::npos);
    EXPECT_NE(arj("p fr.arj b.txt").find("old b"), std::string::npos);
}

TEST_F(fast_add_e2e, space_on_the_bar_preselects_the_archive_of_every_command) {
    write_file(work_ / "a.txt", "a\n");
    arj("a pre.arj a.txt");
    start();
    keys({"Space"});
    wait_browser();
    keys({"End", "Enter"});
    expect_screen(bar_text);
    keys({"Enter"});
    expect_screen(" ARJ Fast Operations ");
    line(4); // List: no browser, the preselected archive
    std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ l -jp+ " + (work_ / "pre.arj").string() + "\n"), std::string::npos)
        << out;
    keys({"Right", "Enter"});
    expect_screen(" Create/Add/Update archive");
    line(4); // Update archive: straight to the files
    expect_screen("Files to Update/Exclude Selection");
    keys({"Escape"});
    expect_screen(" Create/Add/Update archive");
    keys({"Escape"});
    expect_screen(bar_text);
}

TEST_F(fast_add_e2e, archive_first_order_asks_for_the_archive_before_the_bar) {
    write_file(work_ / "a.txt", "a\n");
    arj("a first.arj a.txt");
    // The display settings with selection order 1, Archive first.
    std::filesystem::create_directories(home_ / ".config" / "kivotal");
    write_file(home_ / ".config" / "kivotal" / "KIVOTAL.CFG", "0 0 0 0 7 15 7 0 1 1 1 EDIT.COM ");
    start("Current working directory");
    keys({"Escape"}); // no archive: the bar comes without one
    expect_screen(bar_text);
    keys({"Escape"}); // the next pass asks again
    wait_browser();
    to_typed_box("first.arj");
    expect_screen(bar_text);
    keys({"Enter"});
    expect_screen(" ARJ Fast Operations ");
    line(4);
    std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ l -jp+ first.arj\n"), std::string::npos) << out;
    // The archive stays chosen for the next command too.
    keys({"Right", "Enter"});
    expect_screen(" Create/Add/Update archive");
    line(3); // Move files to archive: straight to the files
    expect_screen("Files to Update/Exclude Selection");
    keys({"Escape"});
    expect_screen(" Create/Add/Update archive");
}

TEST_F(fast_add_e2e, esc_in_the_switch_menus_returns_to_the_same_pull_down_clean) {
    write_file(work_ / "a.txt", "a\n");
    arj("a esc.arj a.txt");
    start();
    keys({"Right", "Enter"});
    expect_screen(" Create/Add/Update archive");
    line(2);
    wait_browser();
    keys({"End", "Enter"});
    expect_screen("ARJ ROOT");
    keys({"Space", "Enter"});
    expect_screen(" Options 1 ");
    line(4); // -jm
    keys({"Escape"});
    expect_screen(" Create/Add/Update archive");
    EXPECT_EQ(s().screen_text().find(" Options 1 "), std::string::npos);
    EXPECT_FALSE(any_list_file());
    // The pull-down is on Freshen still; Add now starts from empty boxes.
    keys({"Up", "Enter"});
    wait_browser();
    to_typed_box("esc.arj");
    wait_browser();
    keys({"Tab"});
    s().wait_settle();
    keys({"Tab"});
    expect_screen(" Enter list of files to include ");
    EXPECT_NE(s().row(9).find("│" + std::string(66, ' ') + "│"), std::string::npos) << s().row(9);
    keys({"Escape"});
    expect_screen(" Create/Add/Update archive");
    keys({"Escape"});
    expect_screen(bar_text);
    // ARJ never ran: the program never left full-screen mode.
    EXPECT_EQ(s().raw_output().find("\x1b[?1049l"), std::string::npos);
}

TEST_F(fast_add_e2e, an_archive_in_a_directory_with_a_blank_reaches_arj_whole) {
    write_file(work_ / "my dir" / "a.txt", "a\n");
    start();
    keys({"Enter"});
    expect_screen(" ARJ Fast Operations ");
    line(1); // Add (make) ARJ file with *.*
    wait_browser();
    keys({"Home", "Down", "Down", "Enter"}); // into "my dir"
    expect_screen("/my dir ");
    to_typed_box("spaced.arj"); // made in "my dir", the browser's directory
    std::string out = finish_arj();
    ASSERT_TRUE(fs::exists(work_ / "my dir" / "spaced.arj")) << out;
    keys({"Enter"});
    expect_screen(" ARJ Fast Operations ");
    line(4); // List, the archive chosen in the browser
    wait_browser();
    keys({"End", "Enter"});
    out = finish_arj();
    const std::string path = (work_ / "my dir" / "spaced.arj").string();
    EXPECT_NE(out.find("ARJ l -jp+ \"" + path + "\"\n"), std::string::npos) << out;
    EXPECT_NE(out.find("a.txt"), std::string::npos) << out;
}

} // namespace

namespace {

// Update with "p[1].txt" marked, its older entry and "p1.txt" in the archive:
// arj alone would store it once more beside its entry (the class never meets
// itself); it goes through a new archive and is stored once, "p1.txt" as it was.
TEST_F(fast_add_e2e, update_of_a_name_holding_a_class_stores_it_once) {
    write_file(work_ / "p1.txt", "p1\n");
    write_file(work_ / "p[1].txt", "old\n");
    for (const char* name : {"p1.txt", "p[1].txt"})
        fs::last_write_time(work_ / name,
                            fs::last_write_time(work_ / name) - std::chrono::hours(48));
    // Stored as the browser's marks name them: with the whole path.
    arj("a up.arj '" + (work_ / "p1.txt").string() + "' '" + (work_ / "p[[]1].txt").string() + "'");
    write_file(work_ / "p[1].txt", "new\n");
    start();
    keys({"Right", "Enter"}); // Add
    expect_screen(" Create/Add/Update archive");
    line(4); // Update archive
    wait_browser();
    const std::string archive = (work_ / "up.arj").string();
    to_typed_box(archive);
    expect_screen("Files to Update/Exclude Selection");
    // ".", "..", "p1.txt", "p[1].txt", "up.arj"
    keys({"Down", "Down", "Down", "Space", "Enter"});
    expect_screen(" Options 1 ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ j -y -jf " + archive), std::string::npos) << out;
    const std::vector<std::string> names = stored_names(archive);
    ASSERT_EQ(names.size(), 2u) << out;
    EXPECT_TRUE(ends_with(names[0], "/p1.txt")) << names[0];
    EXPECT_TRUE(ends_with(names[1], "/p[1].txt")) << names[1];
    EXPECT_TRUE(fs::exists(work_ / "p[1].txt"));
    EXPECT_FALSE(any_list_file());
}

} // namespace
