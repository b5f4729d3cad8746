// The Fast and Add pull-downs with awkward names and faults, in a terminal
// with the real arj: names that are no plain words, marks left on the way, an
// archive name the command tail cannot carry, the temporary directory removed.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kv_e2e::options;
using kv_e2e::tmux_session;
using kv_test::write_file;

using kv_test::bar_text;

// One program in tmux over a work directory of its own, in which arj never
// meets a dotfile.
class fast_add_qa_e2e : public kv_test::tmux_fixture {
  protected:
    fast_add_qa_e2e() : tmux_fixture("kv_fastaddqa_") {}
    void start() { start_with({}, bar_text); }
    // Add, a typed archive, and the file browser in the work directory.
    void add_into(const std::string& archive) {
        keys({"Right", "Enter"});
        expect_screen(" Create/Add/Update archive");
        line(1);
        wait_browser();
        to_typed_box(archive);
        expect_screen("Files to Update/Exclude Selection");
    }
    // The last parts of the names stored in an archive.
    std::multiset<std::string> stored_last_parts(const std::string& archive) {
        std::multiset<std::string> names;
        for (const std::string& name : stored_names(archive))
            names.insert(name.substr(name.rfind('/') + 1));
        return names;
    }
    std::string private_dir() { return s().dir() + "/tmp/kv" + std::to_string(::getuid()); }
};

TEST_F(fast_add_qa_e2e, awkward_names_marked_across_directories_land_in_the_archive) {
    const std::vector<std::string> names = {"a b.txt",
                                            "q\"uote.txt",
                                            "semi;colon.txt",
                                            "$(x).txt",
                                            "`bt`.txt",
                                            "\xc3\xbc\xc3\xb1.txt",
                                            "\xff\xfe.txt",
                                            "ctl\x1b[7mx.txt",
                                            "-leading.txt",
                                            "tab\there.txt",
                                            std::string(251, 'L') + ".txt"};
    for (const std::string& name : names)
        write_file(work_ / "d1" / name, "content of " + name + "\n");
    write_file(work_ / "d2" / "two.txt", "two\n");
    write_file(work_ / "d2" / "left.txt", "not marked\n");
    start();
    add_into((work_ / "odd.arj").string());
    // ".", "..", "d1", "d2": into d1, mark everything, on to d2, Enter on
    // two.txt unmarked: the marks of d1 are saved all the same.
    keys({"Home", "Down", "Down", "Enter"});
    expect_screen("/d1 ");
    keys({"Left"});
    s().wait_settle();
    EXPECT_NE(s().screen_text().find("ctl?[7mx.txt"), std::string::npos)
        << "a control byte shows as ?\n"
        << s().screen_text();
    keys({"Home", "Down", "Enter"});
    expect_screen(bar_text);
    keys({"Home", "Down", "Down", "Down", "Enter"});
    expect_screen("/d2 ");
    keys({"End", "Enter"}); // two.txt, after left.txt
    expect_screen(" Options 1 ");
    line(1);
    const std::string out = finish_arj();
    std::multiset<std::string> expected(names.begin(), names.end());
    EXPECT_EQ(stored_last_parts("odd.arj"), expected) << out;
}

TEST_F(fast_add_qa_e2e, freshen_a_name_at_the_cursor_with_a_leading_dash) {
    write_file(work_ / "-leading.txt", "old\n");
    arj("a fr.arj -- -leading.txt");
    const auto later = fs::last_write_time(work_ / "-leading.txt") + std::chrono::seconds(10);
    write_file(work_ / "-leading.txt", "new and longer\n");
    fs::last_write_time(work_ / "-leading.txt", later);
    start();
    keys({"Right", "Enter"});
    expect_screen(" Create/Add/Update archive");
    line(2); // Freshen archive
    wait_browser();
    keys({"End", "Enter"}); // fr.arj
    expect_screen("ARJ ROOT");
    keys({"End", "Enter"}); // -leading.txt at the cursor, nothing marked
    expect_screen(" Options 1 ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(arj("p fr.arj -- -leading.txt").find("new and longer"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(work_ / "eading.txt")) << "no -l switch taken from the name";
}

TEST_F(fast_add_qa_e2e, an_archive_name_with_a_double_quote_is_refused_before_arj) {
    write_file(work_ / "h.txt", "h\n");
    arj("a x.arj h.txt");
    fs::rename(work_ / "x.arj", work_ / "q\"x.arj");
    arj("a qx.arj h.txt"); // what arj would get without the quote
    start();
    keys({"Enter"});
    expect_screen(" ARJ Fast Operations ");
    line(2); // Extract: would act on qx.arj
    wait_browser();
    keys({"End", "Up", "Enter"}); // ".", "..", q"x.arj, qx.arj
    expect_screen("Archive: A name with a double quote cannot go to ARJ");
    keys({"Enter"});
    wait_browser();
    keys({"Escape"});
    expect_screen(" ARJ Fast Operations ");
    EXPECT_EQ(s().raw_output().find("\x1b[?1049l"), std::string::npos) << "arj never ran";
}

TEST_F(fast_add_qa_e2e, temporary_directory_removed_while_marking) {
    write_file(work_ / "a.txt", "a\n");
    write_file(work_ / "sub" / "b.txt", "b\n");
    start();
    add_into((work_ / "t.arj").string());
    // ".", "..", "sub", a.txt: mark a.txt, into sub (a.txt is written), then
    // the directory goes, b.txt is marked and Enter tries to finish the list.
    keys({"End", "Space", "Home", "Down", "Down", "Enter"});
    expect_screen("/sub ");
    fs::remove_all(private_dir());
    keys({"End", "Space", "Enter"});
    expect_screen("Directory: Selection list file cannot be written");
    keys({"Enter"});
    expect_screen(" Create/Add/Update archive");
    EXPECT_EQ(s().raw_output().find("\x1b[?1049l"), std::string::npos) << "arj never ran";

    // The next command has a directory again and runs on its own list only.
    keys({"Enter"});
    wait_browser();
    to_typed_box((work_ / "t.arj").string());
    expect_screen("Files to Update/Exclude Selection");
    keys({"End", "Space", "Enter"}); // b.txt
    expect_screen(" Options 1 ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_EQ(stored_last_parts("t.arj"), std::multiset<std::string>{"b.txt"}) << out;
    EXPECT_TRUE(fs::is_directory(private_dir()));
}

} // namespace
