// The ARJ lines of the Misc pull-down in a terminal with the real arj: backup
// to volumes, comments from files and typed at arj's prompt, join, rename,
// remove paths and test; each archive checked with arj itself afterwards.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kv_test::write_file;

class misc_e2e : public kv_test::tmux_fixture {
  protected:
    misc_e2e() : tmux_fixture("kv_misc_") {}
    void start() { start_with({}, kv_test::bar_text); }
    // The Misc pull-down, then line n. The bar opens on Fast, and after that
    // on the item chosen last.
    void misc_line(int n) {
        if (!on_misc_) keys({"Right", "Right", "Right", "Right", "Right"});
        on_misc_ = true;
        keys({"Enter"});
        expect_screen(" Misc ARJ commands ");
        line(n);
    }
    void answer(const std::string& text) {
        s().send_text(text);
        keys({"Enter"});
        s().wait_settle();
    }
    // The archive chooser's browser, then the typed box.
    void typed_archive(const std::string& archive) {
        wait_browser();
        to_typed_box(archive);
    }
    // The switch menu that opens next, left at once with its run line.
    void run_switches() {
        expect_screen("Execute ARJ without further options");
        line(1);
    }
    bool any_list_file() {
        for (const auto& e : fs::recursive_directory_iterator(s().dir()))
            if (e.path().filename().string().rfind("KV", 0) == 0 && e.path().extension() == ".$$$")
                return true;
        return false;
    }
    bool on_misc_ = false;
    // A file of n bytes that does not compress.
    void write_random(const fs::path& path, std::size_t n) {
        std::string bytes(n, '\0');
        std::uint32_t x = 2463534242u;
        for (char& c : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        write_file(path, bytes);
    }
};

// Volumes of 50000 bytes, a command between them and arj's own question
// before each volume answered in the child screen.
TEST_F(misc_e2e, backup_to_small_volumes_runs_the_command_before_each_volume) {
    write_random(work_ / "big.bin", 120000);
    write_file(work_ / "small.txt", "small\n");
    write_file(work_ / "skip.txt", "skip\n");
    start();
    misc_line(1);
    expect_screen(" Enter path and ARJ filename(s) ");
    answer("back.arj");
    answer("big.bin *.txt");
    expect_screen(" Enter list of files/directories to exclude");
    answer("skip.txt");
    expect_screen(" Enter volume size ");
    answer("50K");
    expect_screen(" Command to execute? ");
    answer("touch between.flag");
    expect_screen(" Options 1 ");
    line(1);
    for (int volume = 1; volume <= 2; ++volume) {
        wait_output("OK to process next volume (" + std::to_string(volume) + ")?");
        answer("y");
    }
    const std::string out = kv_test::tmux_fixture::finish_arj();
    EXPECT_NE(
        out.find("ARJ a \"-vv50K\" \"-vstouch between.flag\" back.arj big.bin *.txt -xskip.txt"),
        std::string::npos)
        << out;
    EXPECT_TRUE(fs::exists(work_ / "between.flag")) << out;
    EXPECT_TRUE(fs::exists(work_ / "back.a01"));
    EXPECT_TRUE(fs::exists(work_ / "back.a02"));
    EXPECT_LE(fs::file_size(work_ / "back.arj"), 50000u);
    int status = -1;
    const std::string tested = arj("t -v -y back.arj", &status);
    EXPECT_EQ(status, 0) << tested;
    EXPECT_NE(tested.find("small.txt"), std::string::npos) << tested;
    EXPECT_EQ(tested.find("skip.txt"), std::string::npos) << tested;
    EXPECT_FALSE(any_list_file());
}

TEST_F(misc_e2e, backup_with_empty_size_and_command_fits_what_the_disk_has) {
    write_file(work_ / "a.txt", "a\n");
    start();
    misc_line(1);
    answer("auto.arj");
    answer("a.txt");
    answer("");
    answer("");
    answer("");
    expect_screen(" Options 1 ");
    line(4); // -jm
    line(1);
    // "Automatic" takes what the disk has, and arj asks whether that is enough.
    wait_output("bytes of free disk space. Continue?");
    answer("y");
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ a \"-vva\" -jm auto.arj a.txt\n"), std::string::npos) << out;
    EXPECT_EQ(stored_names("auto.arj"), (std::vector<std::string>{"a.txt"}));
    EXPECT_FALSE(fs::exists(work_ / "auto.a01"));
}

TEST_F(misc_e2e, batch_comments_from_files_and_a_missing_comment_file) {
    write_file(work_ / "a.txt", "a\n");
    write_file(work_ / "b.txt", "b\n");
    write_file(work_ / "head.cmt", "The header comment\n");
    write_file(work_ / "files.cmt", "Every file's comment\n");
    arj("a c.arj a.txt b.txt");
    start();
    misc_line(2);
    typed_archive("c.arj");
    expect_screen("Batch comment inclosed file(s)");
    line(1);
    expect_screen(" Path & filename of header comment file ");
    answer("head.cmt");
    run_switches();
    std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ c -zhead.cmt c.arj"), std::string::npos) << out;
    EXPECT_NE(arj("v c.arj").find("The header comment"), std::string::npos);

    misc_line(2);
    typed_archive("c.arj");
    expect_screen("Batch comment inclosed file(s)");
    line(3);
    answer("head.cmt");
    expect_screen("comment file to be added");
    answer("files.cmt");
    run_switches();
    out = finish_arj();
    EXPECT_NE(out.find("ARJ c -zhead.cmt -jzfiles.cmt c.arj"), std::string::npos) << out;
    const std::string listed = arj("v c.arj");
    std::size_t first = listed.find("Every file's comment");
    ASSERT_NE(first, std::string::npos) << listed;
    EXPECT_NE(listed.find("Every file's comment", first + 1), std::string::npos) << listed;

    // A comment file that does not exist: arj says so, the comment stays.
    misc_line(2);
    typed_archive("c.arj");
    expect_screen("Batch comment inclosed file(s)");
    line(1);
    answer("nope.cmt");
    run_switches();
    out = finish_arj();
    EXPECT_NE(out.find("Can't open nope.cmt"), std::string::npos) << out;
    EXPECT_NE(arj("v c.arj").find("The header comment"), std::string::npos);
}

// Manual comments: arj asks on the terminal and the user types them there.
TEST_F(misc_e2e, manual_comments_are_typed_at_arjs_prompt) {
    write_file(work_ / "a.txt", "a\n");
    arj("a m.arj a.txt");
    start();
    misc_line(2);
    typed_archive("m.arj");
    expect_screen("Batch comment inclosed file(s)");
    line(2);
    run_switches();
    wait_output("Enter up to 25 comment lines for m.arj");
    answer("Typed for the archive");
    answer("");
    std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ c  m.arj ..."), std::string::npos) << out;

    misc_line(2);
    typed_archive("m.arj");
    expect_screen("Batch comment inclosed file(s)");
    line(4);
    expect_screen("ARJ ROOT");
    keys({"Enter"}); // a.txt at the cursor
    expect_screen(" Enter list of files to include ");
    ASSERT_TRUE(s().wait_for_text("a.txt"));
    keys({"Enter"});
    run_switches();
    // arj asks for the archive's comment first: Enter keeps it.
    wait_output("Enter up to 25 comment lines for m.arj");
    answer("");
    wait_output("Enter up to 25 comment lines for a.txt");
    answer("Typed for a.txt");
    answer("");
    out = finish_arj();
    const std::string listed = arj("v m.arj");
    EXPECT_NE(listed.find("Typed for the archive"), std::string::npos) << listed;
    EXPECT_NE(listed.find("Typed for a.txt"), std::string::npos) << listed;
}

// Nothing chosen: every archive "*.ARJ" names the DOS way, whatever its case.
TEST_F(misc_e2e, join_with_nothing_chosen_joins_every_arj_archive_here) {
    write_file(work_ / "a.txt", "a\n");
    write_file(work_ / "b.txt", "b\n");
    write_file(work_ / "c.txt", "c\n");
    arj("a lower.arj a.txt");
    arj("a UPPER.ARJ b.txt");
    arj("a 'with blank.arj' c.txt");
    write_file(work_ / "d.txt", "d\n");
    arj("a target.arj d.txt");
    start();
    misc_line(3);
    typed_archive("target.arj");
    wait_browser();
    to_typed_box("");
    run_switches();
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ j  target.arj UPPER.ARJ lower.arj \"with blank.arj\""),
              std::string::npos)
        << out;
    EXPECT_EQ(stored_names("target.arj"),
              (std::vector<std::string>{"d.txt", "b.txt", "a.txt", "c.txt"}));
}

TEST_F(misc_e2e, join_takes_the_archives_marked_in_the_browser) {
    write_file(work_ / "a.txt", "a\n");
    write_file(work_ / "b.txt", "b\n");
    arj("a one.arj a.txt");
    arj("a two.arj b.txt");
    start();
    misc_line(3);
    typed_archive("joined.arj");
    wait_browser(); // ".", "..", one.arj, two.arj
    keys({"Home", "Down", "Down", "Down", "Space", "Enter"});
    run_switches();
    const std::string out = finish_arj();
    EXPECT_EQ(stored_names("joined.arj"), (std::vector<std::string>{"b.txt"})) << out;
    EXPECT_FALSE(any_list_file());
}

TEST_F(misc_e2e, join_with_no_archive_here_tells_and_runs_nothing) {
    start();
    misc_line(3);
    typed_archive("target.arj");
    wait_browser();
    to_typed_box("");
    expect_screen("Archive: No *.ARJ archive here to join");
    keys({"Enter"});
    expect_screen(" Misc ARJ commands ");
    keys({"Escape"});
    expect_screen(kv_test::bar_text);
    EXPECT_FALSE(fs::exists(work_ / "target.arj"));
}

// Rename: arj asks for the new name in the child screen.
TEST_F(misc_e2e, rename_remove_paths_and_test) {
    fs::create_directories(work_ / "sub");
    write_file(work_ / "a.txt", "a\n");
    write_file(work_ / "sub" / "c.txt", "c\n");
    arj("a r.arj a.txt sub/c.txt");
    start();
    misc_line(4);
    typed_archive("r.arj");
    expect_screen("ARJ ROOT"); // sub <DIR>, a.txt
    keys({"Home", "Down", "Enter"});
    run_switches();
    wait_output("Enter new filename (C/R skips):");
    answer("renamed.txt");
    std::string out = finish_arj();
    EXPECT_EQ(stored_names("r.arj"), (std::vector<std::string>{"renamed.txt", "sub/c.txt"})) << out;

    misc_line(6);
    typed_archive("r.arj");
    expect_screen("ARJ ROOT");
    keys({"Tab"});
    expect_screen(" Enter list of files to include ");
    answer("sub/c.txt");
    run_switches();
    out = finish_arj();
    EXPECT_EQ(stored_names("r.arj"), (std::vector<std::string>{"renamed.txt", "c.txt"})) << out;

    misc_line(7);
    typed_archive("r.arj");
    expect_screen("ARJ ROOT");
    keys({"Home", "Enter"});
    run_switches();
    out = finish_arj();
    // The entry at the cursor goes to arj in its list file: exactly it is tested.
    EXPECT_NE(out.find("ARJ t  -p r.arj !"), std::string::npos) << out;
    EXPECT_NE(out.find("Testing renamed.txt"), std::string::npos) << out;
    EXPECT_EQ(out.find("c.txt"), std::string::npos) << out;
    EXPECT_NE(out.find("     1 file(s)"), std::string::npos) << out;
    int status = -1;
    arj("t r.arj", &status);
    EXPECT_EQ(status, 0);
}

// A missing archive and a directory given as the archive are told, and the
// pull-down comes back with nothing run.
TEST_F(misc_e2e, an_archive_that_cannot_be_read_runs_nothing) {
    fs::create_directories(work_ / "adir");
    start();
    for (const char* archive : {"missing.arj", "adir"}) {
        misc_line(7);
        typed_archive(archive);
        expect_screen("Archive: ");
        keys({"Enter"});
        expect_screen(" Misc ARJ commands ");
        keys({"Escape"});
        expect_screen(kv_test::bar_text);
    }
    EXPECT_EQ(s().program_output().find("ARJ t"), std::string::npos);
}

} // namespace
