// The real arj run through the frame on an archive the test makes.
#include "exec/runners.h"
#include "exec_fixture.h"
#include "platform/files/files.h"
#include "tests/support/box_at_wait.h"

using namespace exec_test;

namespace {

// Runs the installed arj, with PATH set to the system directories, on a t.arj that SetUp makes in
// work. The runners' echo and prompt are read from screen->console, while arj's own output is
// caught from standard output or read from the print target.
class real_arj : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        ::setenv("PATH", "/usr/bin:/bin", 1);
        // The two files differ in contents as well as name, so a test can tell which of them was
        // extracted or printed.
        write_text(work + "/a.txt", "hello\n");
        write_text(work + "/b.txt", "world\n");
        ASSERT_EQ(arj("a t.arj a.txt b.txt"), 0);
    }
};

} // namespace

TEST_F(real_arj, quick_list_shows_arjs_listing_on_the_users_output) {
    // The Enter for the closing prompt is queued before the run, as the runner does not return
    // until it has read it.
    screen->push_key(13);
    const std::string shown = caught_output([] { run_arj_quick("l", "t.arj"); });
    EXPECT_EQ(screen->console, "\fARJ l t.arj\nPress ENTER to continue:\n");
    EXPECT_NE(shown.find("Processing archive: t.arj"), std::string::npos) << shown;
    EXPECT_NE(shown.find("a.txt"), std::string::npos);
    EXPECT_NE(shown.find("b.txt"), std::string::npos);
    EXPECT_NE(shown.find("2 files"), std::string::npos);
    EXPECT_EQ(screen->mode, platform::video_mode_colour_text);
}

TEST_F(real_arj, four_part_extract_takes_the_names_of_the_list_file) {
    // Only b.txt goes into the list, so a.txt missing from out/ shows that the list chose the
    // files.
    ASSERT_TRUE(platform::append_line(extract_list_path(), "b.txt"));
    // "out/" is the target directory, and "!" before a path makes arj read names from that file.
    const std::string files = "out/ !" + extract_list_path();
    screen->push_key(13);
    caught_output([&] { run_arj_command("e", " -y", "t.arj", files.c_str()); });
    EXPECT_EQ(read_file(work + "/out/b.txt"), "world\n");
    EXPECT_FALSE(exists(work + "/out/a.txt"));
    // The runner removes the list file after the run, so names from one extraction do not carry
    // over to the next.
    EXPECT_FALSE(platform::file_exists(extract_list_path()));
    EXPECT_FALSE(platform::file_exists(swap_dir_path()));
}

TEST_F(real_arj, print_writes_the_archives_files_into_the_target) {
    screen->push_key(13);
    // No output is caught here, since arj's standard output goes to printed.txt.
    run_arj_print("", "t.arj", "a.txt", "printed.txt");
    const std::string printed = read_file(work + "/printed.txt");
    EXPECT_NE(printed.find("hello"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("world"), std::string::npos) << printed;
}

// An archive can leave an executable "arj" in the current directory: Test,
// the four-part runner and the print line run Debian's arj all the same, with
// PATH naming the current directory in every form it can.
TEST_F(real_arj, an_arj_in_the_current_directory_never_runs) {
    recorder("arj");
    ASSERT_EQ(::rename((bin + "/arj").c_str(), (work + "/arj").c_str()), 0);
    // A second copy has the DOS name, in case the lookup uses that spelling. In the PATH set next,
    // the empty first entry and "." both mean the current directory, and "bin" is relative to it.
    write_text(work + "/ARJ.EXE", read_file(work + "/arj"), 0755);
    ::setenv("PATH", ":.:bin:/usr/bin:/bin", 1);
    screen->push_key(13);
    const std::string tested = caught_output([] { run_arj_quick("t", "t.arj"); });
    EXPECT_NE(tested.find("Testing a.txt"), std::string::npos) << tested;
    screen->push_key(13);
    const std::string listed = caught_output([] { run_arj_command("l", "", "t.arj", ""); });
    EXPECT_NE(listed.find("2 files"), std::string::npos) << listed;
    screen->push_key(13);
    run_arj_print("", "t.arj", "a.txt", "printed.txt");
    EXPECT_NE(read_file(work + "/printed.txt").find("hello"), std::string::npos);
    // One check after the three runs is enough, because a record left by any of them would still
    // be there.
    EXPECT_FALSE(exists(records + "/arj"));
}

TEST_F(real_arj, a_print_target_holding_blanks_is_one_file) {
    screen->push_key(13);
    caught_output([] { run_arj_print("", "t.arj", "a.txt", "my out.txt"); });
    EXPECT_NE(read_file(work + "/my out.txt").find("hello"), std::string::npos);
    // "my" and "out.txt" are the files that would appear if the target were split at its blank.
    EXPECT_FALSE(exists(work + "/my"));
    EXPECT_FALSE(exists(work + "/out.txt"));
    EXPECT_NE(screen->console.find("ARJ p t.arj a.txt > \"my out.txt\"\n"), std::string::npos)
        << screen->console;
}

// The target is emptied before arj reads anything: the archive, under any of
// its names, and a list file are refused before anything runs.
TEST_F(real_arj, a_print_target_the_command_reads_is_refused_and_kept_whole) {
    // A hard link is the same file under an unrelated name, so comparing paths cannot find it; the
    // files themselves must be compared.
    ASSERT_EQ(::link((work + "/t.arj").c_str(), (work + "/linked.arj").c_str()), 0);
    write_text(work + "/names.txt", "a.txt\n");
    write_text(work + "/skip.txt", "b.txt\n");
    const std::string archive_bytes = read_file(work + "/t.arj");
    struct refused_case {
        const char* switches;
        const char* archive;
        const char* files;
        std::string target;
    };
    // The first four cases name the archive by plain, dotted, absolute and linked path. Then come
    // a name without its extension, a wildcard that matches t.arj, a list file among the files,
    // and an exclusion list inside the switches.
    const refused_case cases[] = {
        {"", "t.arj", "", "t.arj"},
        {"", "t.arj", "a.txt", "./t.arj"},
        {"", "t.arj", "", work + "/t.arj"},
        {"", "t.arj", "", "linked.arj"},
        {"", "t", "", "t.arj"}, // arj reads t.arj
        {"", "*.arj", "", "t.arj"},
        {"", "t.arj", "!names.txt", "names.txt"},
        {" -x!skip.txt", "t.arj", "", "./skip.txt"},
    };
    platform::set_video_mode(platform::video_mode_colour_text);
    for (const refused_case& c : cases) {
        SCOPED_TRACE(std::string(c.archive) + " > " + c.target);
        std::string box;
        screen->console.clear();
        // This has to be set up before the run, since the box is on the screen only while the
        // runner waits. The string is new for each case, so text from an earlier box cannot
        // satisfy the check.
        kv_test::keep_box_at_first_wait(*screen, box);
        run_arj_print(c.switches, c.archive, c.files, c.target.c_str());
        EXPECT_NE(box.find("Print: The target is a file this command reads"), std::string::npos)
            << box;
        EXPECT_EQ(screen->console, ""); // no child screen, no echo
        // Compared within the loop, so that the trace names the case that changed the archive.
        EXPECT_EQ(read_file(work + "/t.arj"), archive_bytes);
    }
    EXPECT_EQ(read_file(work + "/names.txt"), "a.txt\n");
    EXPECT_EQ(read_file(work + "/skip.txt"), "b.txt\n");
}

TEST_F(real_arj, a_print_target_holding_a_double_quote_is_refused) {
    platform::set_video_mode(platform::video_mode_colour_text);
    std::string box;
    kv_test::keep_box_at_first_wait(*screen, box);
    run_arj_print("", "t.arj", "a.txt", "my\"out.txt");
    EXPECT_NE(box.find("Command: A double quote cannot go to ARJ here"), std::string::npos) << box;
    EXPECT_EQ(screen->console, "");
    // These are the names that would result from cutting the target at the quote, or from dropping
    // the quote.
    EXPECT_FALSE(exists(work + "/my"));
    EXPECT_FALSE(exists(work + "/myout.txt"));
}
