// The words each runner hands to ARJ, seen by a recording stand-in first on
// PATH, and what the user sees around it.
#include "exec/runners.h"
#include "exec_fixture.h"
#include "platform/files/files.h"

using namespace exec_test;
using words = std::vector<std::string>;

namespace {

class runner_words : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        recorder("arj");
    }
    // Checks that the menus are back after a run: the text mode, the first and last cells of the
    // 25 by 80 screen, and the swap directory removed.
    void expect_menu_screen_back() {
        EXPECT_EQ(screen->mode, platform::video_mode_colour_text);
        EXPECT_EQ(platform::cell_char(1, 1), 0xB2);
        EXPECT_EQ(platform::cell_char(25, 80), 0xB2);
        EXPECT_FALSE(platform::file_exists(swap_dir_path()));
    }
    // Each name belongs to a command hidden in the odd texts below. A shell started in work or in
    // root would leave the file there.
    void expect_nothing_else_ran() {
        for (const char* name : {"pwned1", "pwned2", "pwned3", "pwned4", "pwned5"}) {
            EXPECT_FALSE(exists(work + "/" + name)) << name;
            EXPECT_FALSE(exists(root + "/" + name)) << name;
        }
    }
};

// Texts holding what a shell would act on.
const char* const odd_switches = " -g\"pw $(touch pwned1) | x\" -jm";
// The quotes hold the blanks together, so the whole path has to arrive as one word without them.
const char* const odd_archive = "\"my dir/a;b `touch pwned2`.arj\"";
const char* const odd_files = "*.txt a|touch pwned3 b>pwned4 $(touch pwned5)";
// The files text has no quotes and splits at each blank, even inside "$(touch pwned5)". "*.txt" is
// passed on unexpanded, for arj to match.
const words odd_words_after_switches = {"my dir/a;b `touch pwned2`.arj",
                                        "*.txt",
                                        "a|touch",
                                        "pwned3",
                                        "b>pwned4",
                                        "$(touch",
                                        "pwned5)"};

words joined(words head, const words& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

} // namespace

TEST_F(runner_words, quick_runner_gives_command_and_archive) {
    // The prompt takes the "x" and goes on waiting; only Enter ends it. No events left over means
    // that both keys were read here and none reaches the menus.
    screen->push_keys({'x', 13});
    run_arj_quick("f", "a.arj");
    EXPECT_EQ(screen->console, "\fARJ f a.arj\nPress ENTER to continue:\n");
    EXPECT_EQ(recorded("arj"), (words{work, "ARJ_SW=<unset>", "f", "a.arj"}));
    EXPECT_EQ(screen->pending_events(), 0u);
    expect_menu_screen_back();
}

TEST_F(runner_words, four_part_runner_splits_the_switch_text_and_masks_the_password) {
    ASSERT_TRUE(platform::append_line(extract_list_path(), "SUB/A.TXT"));
    const std::string list = extract_list_path();
    const std::string files = "out/ !" + list;
    screen->push_key(13);
    run_arj_command("e", " -jm -gsecret -r", "t.arj", files.c_str());
    // The echo keeps the switch text's own leading blank and hides the password, while arj
    // receives "-gsecret" in full.
    EXPECT_EQ(screen->console,
              "\fARJ e  -jm -g****** -r -p t.arj " + files + "\nPress ENTER to continue:\n");
    // The list file brings "-p": its bare names match at the root only.
    EXPECT_EQ(recorded_words("arj"),
              (words{"e", "-jm", "-gsecret", "-r", "-p", "t.arj", "out/", "!" + list}));
    EXPECT_FALSE(platform::file_exists(extract_list_path()));
    expect_menu_screen_back();
}

TEST_F(runner_words, print_runner_sends_arjs_output_to_the_target) {
    screen->push_key(13);
    run_arj_print(" -jm", "t.arj", "*.txt", "out.txt");
    EXPECT_EQ(screen->console, "\fARJ p -jm t.arj *.txt > out.txt\nPress ENTER to continue:\n");
    // The "> out.txt" of the echo is for the user only. The runner redirects the output itself,
    // and arj gets neither the sign nor the name.
    EXPECT_EQ(recorded_words("arj"), (words{"p", "-jm", "t.arj", "*.txt"}));
    EXPECT_EQ(read_file(work + "/out.txt"), "output of arj\n");
    expect_menu_screen_back();
}

TEST_F(runner_words, print_to_the_printer_goes_through_the_spooler_and_nul_nowhere) {
    write_text(bin + "/lpr", "#!/bin/sh\ncat > \"$KV_RECORDS/printed\"\n", 0755);
    screen->push_key(13);
    run_arj_print("", "t.arj", "", "lpt1");
    EXPECT_EQ(read_file(records + "/printed"), "output of arj\n");
    // An empty files text adds no word, not even an empty one.
    EXPECT_EQ(recorded_words("arj"), (words{"p", "t.arj"}));

    screen->push_key(13);
    const std::string shown = caught_output([] { run_arj_print("", "t.arj", "", "NUL"); });
    EXPECT_EQ(shown, "");
    EXPECT_FALSE(exists(work + "/NUL"));
}

TEST_F(runner_words, backup_runner_keeps_the_quoted_volume_switch_one_word) {
    screen->push_key(13);
    // The backup runner takes its texts in another order than the others: archive, files,
    // switches. The volume switch holds a blank, so its quotes stay in the echo but are gone from
    // the word arj gets.
    run_arj_backup("b.arj", "*.*", "\"-vv360sFORMAT A:\" -jm");
    EXPECT_EQ(screen->console,
              "\fARJ a \"-vv360sFORMAT A:\" -jm b.arj *.*\nPress ENTER to continue:\n");
    EXPECT_EQ(recorded_words("arj"), (words{"a", "-vv360sFORMAT A:", "-jm", "b.arj", "*.*"}));
    expect_menu_screen_back();
}

TEST_F(runner_words, odd_names_and_passwords_reach_arj_as_dos_words_and_run_nothing_else) {
    screen->push_key(13);
    run_arj_command("l", odd_switches, odd_archive, odd_files);
    // The quote opens in the middle of the switch, after "-g", and still keeps the blanks up to
    // the closing quote in one word.
    EXPECT_EQ(recorded_words("arj"),
              joined({"l", "-gpw $(touch pwned1) | x", "-jm"}, odd_words_after_switches));
    EXPECT_EQ(screen->console.find("pwned1"), std::string::npos); // the password is masked

    screen->push_key(13);
    run_arj_print(odd_switches, odd_archive, odd_files, "out.txt");
    EXPECT_EQ(recorded_words("arj"),
              joined({"p", "-gpw $(touch pwned1) | x", "-jm"}, odd_words_after_switches));
    EXPECT_EQ(read_file(work + "/out.txt"), "output of arj\n");

    screen->push_key(13);
    run_arj_backup(odd_archive, odd_files, odd_switches);
    EXPECT_EQ(recorded_words("arj"),
              joined({"a", "-gpw $(touch pwned1) | x", "-jm"}, odd_words_after_switches));
    // Checked once after the three runners, as a file made by any of them would still be there.
    expect_nothing_else_ran();
}

TEST_F(runner_words, missing_arj_still_echoes_waits_and_brings_the_menus_back) {
    ::setenv("PATH", (root + "/nothing").c_str(), 1);
    screen->push_key(13);
    run_arj_quick("l", "a.arj");
    EXPECT_EQ(screen->console, "\fARJ l a.arj\nPress ENTER to continue:\n");
    expect_menu_screen_back();

    screen->console.clear();
    // The target holds text before the run, to show that arj is looked up before the target is
    // opened and emptied.
    write_text(work + "/kept.txt", "old contents\n");
    screen->push_key(13);
    run_arj_print("", "a.arj", "", "kept.txt");
    // Two blanks stand before ">" because the empty files text still has its separators in the
    // echo.
    EXPECT_EQ(screen->console, "\fARJ p a.arj  > kept.txt\nBad command or file name\n"
                               "Press ENTER to continue:\n");
    EXPECT_EQ(read_file(work + "/kept.txt"), "old contents\n"); // not emptied
    expect_menu_screen_back();
}

TEST_F(runner_words, unwritable_print_target_stops_arj_and_says_why) {
    screen->push_key(13);
    run_arj_print("", "a.arj", "", "missing/out.txt");
    EXPECT_EQ(screen->console, "\fARJ p a.arj  > missing/out.txt\n"
                               "File creation error - missing/out.txt: No such file or directory\n"
                               "Press ENTER to continue:\n");
    EXPECT_FALSE(exists(records + "/arj"));

    // Mode 0555 leaves the directory without write permission, so the target cannot be created in
    // it.
    if (::geteuid() != 0) { // the superuser writes anywhere
        ::mkdir((work + "/locked").c_str(), 0555);
        screen->console.clear();
        screen->push_key(13);
        run_arj_print("", "a.arj", "", "locked/out.txt");
        EXPECT_NE(screen->console.find("File creation error - locked/out.txt: Permission denied"),
                  std::string::npos);
        EXPECT_FALSE(exists(records + "/arj"));
    }

    write_text(bin + "/lpr", "", 0644); // not a program: no spooler
    screen->console.clear();
    ::setenv("PATH", bin.c_str(), 1);
    screen->push_key(13);
    run_arj_print("", "a.arj", "", "PRN");
    EXPECT_NE(screen->console.find("File creation error - PRN: no print spooler (lpr) found"),
              std::string::npos);
    EXPECT_FALSE(exists(records + "/arj"));
    expect_menu_screen_back();
}
