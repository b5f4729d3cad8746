// The choosers and the Fast and Add pull-downs on the headless screen, with
// the browsers and the ARJ runners replaced by recording stand-ins.
#include "app/add_menu.h"
#include "app/chooser_services.h"
#include "app/choosers.h"
#include "app/fast_menu.h"
#include "archive/archive_browser.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "select/dir_browser.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/fake_chooser_services.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::row_text;

// The marks as one-character strings, so they can be queued as browser results and compared with
// whole fields.
const std::string cancel(1, cancel_mark);
const std::string listed(1, list_mark);

using kv_test::fake;

// The program's private temporary directory is made once per process, so
// every test of this file shares one TMPDIR, removed at the end.
const ::testing::Environment* const temp_env = ::testing::AddGlobalTestEnvironment(
    new kv_test::private_tmpdir("kv_choosers_tmp_", platform::prepare_temp_dir));

// Fixture for menus that run to their end inside one call. A test therefore queues browser
// results, keys and steps first, then calls the chooser or menu, and afterwards reads
// session_state and the calls recorded in fake. Checks of what the screen shows meanwhile go into
// steps.
class choosers_test : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = &platform::use_headless();
        // The session state is global and would otherwise still hold the previous test's archive,
        // lists and switches.
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        // A backdrop over all 25 rows and 80 columns, so the boxes are drawn over known contents.
        fill_rect_char(1, 1, 25, 80, 0xB2);
        steps_.attach(*screen_);
        stand_ins_.emplace();
    }
    void TearDown() override {
        // The choosers browse an archive only to pick names for extraction.
        for (const kv_test::archive_call& call : fake.archive_calls)
            EXPECT_EQ(call.list_kind, browse_extract) << call.archive;
        // Comes after the loop above, which still reads the recorded calls.
        stand_ins_.reset();
        // The tests share one temporary directory, so a list file left here could be taken for one
        // written by the next test.
        remove_temp_names();
    }
    // The stand-ins' record emptied, for the next case of a table.
    static void fresh_stand_ins() { fake = kv_test::chooser_stand_ins{}; }
    // Adds to the queue of answers, one for each time the browser is shown. An empty string moves
    // on to the typed box, cancel stands for Esc, listed for files marked into the list file, and
    // other text is the chosen path.
    void browser_gives(std::initializer_list<std::string> results) {
        fake.dir_results.insert(fake.dir_results.end(), results);
    }
    // The same for the archive browser, which answers with a number; the table of
    // choose_archived_files shows what each number leads to.
    void archive_browser_gives(std::initializer_list<int> results) {
        fake.archive_results.insert(fake.archive_results.end(), results);
    }
    void pick(int n) { kv_test::pick_row(*screen_, n); }
    // Types a whole line and so completes the box. Tests that leave a box by Tab or Esc use
    // push_text instead, which adds no Enter.
    void type(const std::string& text) { kv_test::type_line(*screen_, text); }
    void key(key_code k) { screen_->push_key(k); }
    // Queues a step to run while a menu or box is waiting, after the keys queued before it are
    // used up. A step can check the screen and push the keys that carry on.
    void then(std::function<void()> step) { steps_.then(std::move(step)); }
    // The field of a typed box at (8, 7): row 9 from column 8, 64 columns.
    static std::string box_field() { return row_text(9, 8, 71); }
    // As wide as box_field: columns 8 to 71 are 64 characters.
    static std::string blank_field() { return std::string(64, ' '); }

    // Set by SetUp before each test; the backend is not owned here.
    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
    std::optional<kv_test::stand_in_services> stand_ins_;
};

TEST_F(choosers_test, choose_archive_takes_the_browsers_path) {
    browser_gives({"/w/a.arj"});
    choose_archive();
    EXPECT_STREQ(session_state.archive_name, "/w/a.arj");
    ASSERT_EQ(fake.dir_calls.size(), 1u);
    EXPECT_EQ(fake.dir_calls[0].mode, browse_archive);
    EXPECT_EQ(fake.dir_calls[0].wildcard, "*.ARJ");
}

// The path taken is browser, box, Tab, browser, box, Tab, browser. The two empty results open the
// boxes and the third is the choice, which makes three browser calls.
TEST_F(choosers_test, choose_archive_goes_between_browser_and_box_on_tab) {
    browser_gives({"", "", "/w/b.arj"});
    then([this] {
        EXPECT_NE(row_text(8).find(" Enter path and ARJ filename(s) "), std::string::npos);
        EXPECT_EQ(box_field(), blank_field());
        screen_->push_text("typed.arj");
        key(keys::tab);
    });
    then([this] {
        // The box opens again after the browser, its earlier text gone.
        EXPECT_EQ(box_field(), blank_field());
        key(keys::tab);
    });
    choose_archive();
    EXPECT_STREQ(session_state.archive_name, "/w/b.arj");
    EXPECT_EQ(fake.dir_calls.size(), 3u);
}

// Esc must leave the cancel mark in archive_name whether it is pressed in the browser or in the
// typed box.
TEST_F(choosers_test, choose_archive_reports_esc_in_browser_or_box) {
    browser_gives({cancel});
    choose_archive();
    EXPECT_EQ(session_state.archive_name[0], cancel_mark);

    // Cleared so that the mark left by the first half cannot satisfy the check of the second.
    session_state.archive_name[0] = '\0';
    browser_gives({""});
    key(keys::esc);
    choose_archive();
    EXPECT_EQ(session_state.archive_name[0], cancel_mark);
}

// With an archive preselected, choose_archive copies its path and must not show the browser at
// all.
TEST_F(choosers_test, a_preselected_archive_is_taken_without_a_browser) {
    field_set(session_state.preselected_archive, "/w/pre.arj");
    choose_archive();
    EXPECT_STREQ(session_state.archive_name, "/w/pre.arj");
    EXPECT_TRUE(fake.dir_calls.empty());
}

// The three choices run on the same state without a reset, so each must replace the archive set by
// the one before.
TEST_F(choosers_test, choose_preselected_archive_by_browser_box_and_tab) {
    browser_gives({"/w/one.arj"});
    choose_preselected_archive();
    EXPECT_STREQ(session_state.preselected_archive, "/w/one.arj");

    // The empty result opens the box, the queued Tab leaves it, and the second result is then the
    // choice.
    browser_gives({"", "/w/two.arj"});
    key(keys::tab);
    choose_preselected_archive();
    EXPECT_STREQ(session_state.preselected_archive, "/w/two.arj");

    browser_gives({""});
    type("three.arj");
    choose_preselected_archive();
    EXPECT_STREQ(session_state.preselected_archive, "three.arj");
}

// Unlike choose_archive, which leaves the cancel mark, Esc here empties the field. An earlier
// preselection is dropped too, and so is text half typed into the box.
TEST_F(choosers_test, esc_while_preselecting_leaves_no_archive) {
    field_set(session_state.preselected_archive, "/w/old.arj");
    browser_gives({cancel});
    choose_preselected_archive();
    EXPECT_STREQ(session_state.preselected_archive, "");

    browser_gives({""});
    screen_->push_text("half");
    key(keys::esc);
    choose_preselected_archive();
    EXPECT_STREQ(session_state.preselected_archive, "");
}

// Marked files reach the command through a list file: the field holds "!" and the path of that
// file rather than the names.
TEST_F(choosers_test, choose_disk_files_names_the_add_list) {
    browser_gives({listed});
    choose_disk_files();
    EXPECT_EQ(session_state.file_list, "!" + add_list_path());
    ASSERT_EQ(fake.dir_calls.size(), 1u);
    EXPECT_EQ(fake.dir_calls[0].mode, browse_add);
    EXPECT_EQ(fake.dir_calls[0].wildcard, "*.*");
}

TEST_F(choosers_test, choose_disk_files_tab_from_the_box_discards_its_text) {
    browser_gives({"", "", listed});
    then([this] {
        EXPECT_NE(row_text(8).find(" Enter list of files to include "), std::string::npos);
        screen_->push_text("*.c *.h");
        key(keys::tab);
    });
    then([this] {
        EXPECT_EQ(box_field(), blank_field());
        type("*.c *.h");
    });
    choose_disk_files();
    EXPECT_STREQ(session_state.file_list, "*.c *.h");
    // The third queued result must stay unused. A further visit to the browser would take it and
    // put the list file in place of the typed names.
    EXPECT_EQ(fake.dir_calls.size(), 2u);
}

TEST_F(choosers_test, choose_disk_archives_browses_archives) {
    browser_gives({cancel});
    choose_disk_archives();
    EXPECT_EQ(session_state.file_list[0], cancel_mark);
    // Uses at(), which throws if the browser was not called, where plain indexing would read past
    // the end.
    EXPECT_EQ(fake.dir_calls.at(0).wildcard, "*.ARJ");
}

// One run of choose_archived_files: the archive browser's answers in turn, the keys waiting for
// the include box, and the state expected afterwards. In typed, "\r" is Enter, "\t" is Tab and
// "\x1b" is Esc.
struct archived_case {
    std::initializer_list<int> results;
    const char* typed;    // keys for the include box, nullptr for none
    bool into_aux;        // target aux_file_list
    const char* expected; // target afterwards; "!x" for the extract list
    bool archive_kept;    // archive_name still set
};

// Answers 0 and 5 end with the extract list, 1 and 2 with the cancel mark, and 3 opens the include
// box. From there Enter takes the typed names, Tab returns to the browser (so {3, 5} ends with the
// list), and Esc cancels and also clears archive_name, which 1 and 2 leave set.
TEST_F(choosers_test, choose_archived_files_by_every_browser_result) {
    const std::string cursor_name = "SUB/B.TXT";
    const archived_case cases[] = {
        {{0}, nullptr, false, "!x", true},  {{1}, nullptr, false, "\x18", true},
        {{2}, nullptr, true, "\x18", true}, {{5}, nullptr, false, "!x", true},
        {{5}, nullptr, true, "!x", true},   {{3}, "*.TXT\r", false, "*.TXT", true},
        {{3, 5}, "\t", true, "!x", true},   {{3}, "\x1b", false, "\x18", false},
    };
    for (const archived_case& c : cases) {
        session_state = session_state_t{};
        field_set(session_state.archive_name, "/w/a.arj");
        // This replaces the whole record, so the cursor name and the results have to be set after
        // it.
        fresh_stand_ins();
        fake.name_at_cursor = cursor_name;
        archive_browser_gives(c.results);
        if (c.typed != nullptr) screen_->push_text(c.typed);
        // A reference to the array itself, not a pointer, so the chooser receives the field with
        // its size.
        char(&target)[list_field] =
            c.into_aux ? session_state.aux_file_list : session_state.file_list;
        choose_archived_files(target);
        // The path of the extract list is known only at run time, so the table writes "!x" and it
        // is replaced here.
        const std::string expected =
            std::string(c.expected) == "!x" ? "!" + extract_list_path() : c.expected;
        EXPECT_EQ(target, expected) << "results " << *c.results.begin();
        // A choice meant for the auxiliary field must not touch the main file list.
        if (c.into_aux) {
            EXPECT_STREQ(session_state.file_list, "");
        }
        EXPECT_EQ(session_state.archive_name[0] != '\0', c.archive_kept);
        EXPECT_EQ(fake.archive_calls.at(0).archive, "/w/a.arj");
        // Removed after each row, so that a list file found in the next row cannot be left from
        // this one.
        remove_temp_names();
    }
}

// The list file holds one name to a line, so the blank inside the name does not split it as it
// would between words of a command.
TEST_F(choosers_test, a_name_with_a_blank_from_the_archive_stays_one_name) {
    field_set(session_state.archive_name, "/w/a.arj");
    fake.name_at_cursor = "DOCS/read me.txt";
    archive_browser_gives({5});
    choose_archived_files(session_state.aux_file_list);
    EXPECT_EQ(session_state.aux_file_list, "!" + extract_list_path());
    std::string lines;
    EXPECT_TRUE(platform::read_whole_file(extract_list_path(), lines, 4096));
    EXPECT_EQ(lines, "DOCS/read me.txt\n");
}

// arj reads the last part of a name as a pattern: a stored "*", "?" or "["
// goes as a class of its own, the directory part as it is.
TEST_F(choosers_test, wildcard_characters_at_the_cursor_select_that_name_only) {
    // In the first row the "*" of the directory stays and just the one after the slash is
    // bracketed. In the second "[" becomes "[[]" while "]" stays as it is. In the third the
    // leading "-" goes unchanged.
    const struct {
        const char* name;
        const char* line; // of the extract list
    } cases[] = {{"d*r/star*.txt", "d*r/star[*].txt\n"},
                 {"q?m [1].txt", "q[?]m [[]1].txt\n"},
                 {"-d*.txt", "-d[*].txt\n"}};
    for (const auto& c : cases) {
        session_state = session_state_t{};
        field_set(session_state.archive_name, "/w/a.arj");
        fresh_stand_ins();
        fake.name_at_cursor = c.name;
        archive_browser_gives({5});
        choose_archived_files(session_state.file_list);
        EXPECT_EQ(session_state.file_list, "!" + extract_list_path()) << c.name;
        std::string lines;
        EXPECT_TRUE(platform::read_whole_file(extract_list_path(), lines, 4096));
        EXPECT_EQ(lines, c.line) << c.name;
        remove_temp_names();
    }
}

// A line of the Fast pull-down, counted from 1, and the command that it must hand to the ARJ
// runner.
struct fast_case {
    int line;
    const char* command;
};

// Each item runs twice, once with a browsed path and once with a typed name. In both cases there
// must be exactly one runner call with the same command.
TEST_F(choosers_test, every_fast_item_runs_its_command_on_the_chosen_archive) {
    const fast_case cases[] = {{1, "a"}, {2, "e"}, {3, "f"}, {4, "l -jp+"}, {5, "u"}};
    for (const fast_case& c : cases) {
        // Clears the command, archive and file fields left by the run before, so that each run
        // starts as from the main menu.
        empty_command_fields();
        fresh_stand_ins();
        browser_gives({"/w/fast.arj"});
        pick(c.line);
        fast_menu();
        ASSERT_EQ(fake.arj_calls.size(), 1u) << c.command;
        EXPECT_EQ(fake.arj_calls[0].command, c.command);
        EXPECT_EQ(fake.arj_calls[0].archive, "/w/fast.arj");
        // Extract names the current directory as its absolute target: "e"
        // with no target hangs on a root ".top".
        std::string target = platform::current_directory();
        // At the root the directory already ends in a slash; elsewhere one is added, so "/w"
        // becomes "/w/".
        if (target.empty() || target.back() != '/') target += '/';
        // One side is made a std::string so that the text is compared; two plain char pointers
        // would compare addresses.
        EXPECT_EQ(fake.arj_calls[0].files, c.command == std::string("e") ? target : "");

        // The same through the typed box.
        empty_command_fields();
        fresh_stand_ins();
        // The empty result opens the typed box, and the name typed there must reach the runner
        // without a directory put before it.
        browser_gives({""});
        pick(c.line);
        type("typed.arj");
        fast_menu();
        ASSERT_EQ(fake.arj_calls.size(), 1u) << c.command;
        EXPECT_EQ(fake.arj_calls[0].command, c.command);
        EXPECT_EQ(fake.arj_calls[0].archive, "typed.arj");
    }
}

// The frame covers columns 13 to 44. The title starts 5 characters in, at column 18, and its 21
// characters end at column 38, the same columns as the key hints in the bottom row.
TEST_F(choosers_test, the_fast_pull_down_opens_at_two_thirteen) {
    then([this] {
        EXPECT_EQ(row_text(2, 13, 44).substr(5, 21), " ARJ Fast Operations ");
        EXPECT_EQ(row_text(3, 15, 42), "Add (make) ARJ file with *.*");
        EXPECT_EQ(row_text(8, 18, 38), " Up Dn Ltr Enter Esc ");
        key(keys::esc);
    });
    fast_menu();
    // Leaving the pull-down without a choice is told to the caller by "%" in command_text.
    EXPECT_STREQ(session_state.command_text, "%");
    EXPECT_TRUE(fake.arj_calls.empty());
}

TEST_F(choosers_test, a_cancelled_fast_item_shows_the_same_pull_down_on_the_same_line) {
    browser_gives({cancel, "/w/x.arj"});
    pick(3);
    then([this] {
        // Freshen is still highlighted: Enter takes it again.
        key(keys::enter);
    });
    fast_menu();
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    EXPECT_EQ(fake.arj_calls[0].command, "f");
}

TEST_F(choosers_test, left_and_right_leave_the_pull_down) {
    key(keys::left);
    // A value set beforehand, so that a change made by the pull-down itself would show. The
    // direction is to be reported by the return value alone.
    session_state.menu_bar_item = 3;
    EXPECT_EQ(add_menu(), sideways_move::left);
    EXPECT_STREQ(session_state.command_text, "%");
    EXPECT_EQ(session_state.menu_bar_item, 3); // the main loop moves along the bar
    EXPECT_EQ(session_state.menu_reopen, 0);
}

TEST_F(choosers_test, add_gathers_archive_marked_files_and_switches) {
    browser_gives({"/w/add.arj", listed});
    pick(1);
    pick(11); // -r+
    pick(4);  // -jm
    pick(1);
    add_menu();
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    EXPECT_EQ(fake.arj_calls[0].command, "a");
    EXPECT_EQ(fake.arj_calls[0].switches, " -r+ -jm");
    EXPECT_EQ(fake.arj_calls[0].archive, "/w/add.arj");
    EXPECT_EQ(fake.arj_calls[0].files, "!" + add_list_path());
}

// The private temporary directory removed from outside between two commands:
// the next command takes a fresh one, so its list file can be written.
TEST_F(choosers_test, a_command_after_the_temporary_directory_was_removed_writes_its_list) {
    // The program's directory is "kv" and the user id under TMPDIR. It is deleted here with its
    // contents while the program still counts on it.
    fs::remove_all(std::string(std::getenv("TMPDIR")) + "/kv" + std::to_string(::getuid()));
    browser_gives({"/w/add.arj", listed});
    pick(1);
    pick(1);
    pick(1);
    add_menu();
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    // With an empty path the next comparison could still hold, on a bare "!".
    ASSERT_FALSE(add_list_path().empty());
    EXPECT_EQ(fake.arj_calls[0].files, "!" + add_list_path());
    EXPECT_TRUE(platform::file_exists(add_list_path()));
}

// A line of the Add pull-down and the command it must run.
struct add_case {
    int line;
    const char* command;
};

TEST_F(choosers_test, move_and_update_take_typed_files) {
    const add_case cases[] = {{3, "m"}, {4, "u"}};
    for (const add_case& c : cases) {
        empty_command_fields(); // as every pass of the main loop does
        fresh_stand_ins();
        // The first result is the archive; the empty second one opens the box for the file names.
        browser_gives({"/w/a.arj", ""});
        pick(c.line);
        type("*.txt");
        pick(1);
        add_menu();
        ASSERT_EQ(fake.arj_calls.size(), 1u);
        EXPECT_EQ(fake.arj_calls[0].command, c.command);
        EXPECT_EQ(fake.arj_calls[0].files, "*.txt");
        EXPECT_EQ(fake.arj_calls[0].switches, "");
    }
}

// Freshen gets as far as its switches before Esc, so by then an archive, a list file and "-jm"
// have been gathered. None of them may reach the Add command that follows from the same pull-down.
TEST_F(choosers_test, after_esc_in_the_switches_of_freshen_add_starts_empty) {
    browser_gives({"/w/a.arj", "/w/a.arj", ""});
    archive_browser_gives({0});
    pick(2); // Freshen archive
    pick(4); // -jm
    key(keys::esc);
    then([this] {
        // Back on the Add pull-down; the list file of the cancelled try is gone.
        EXPECT_FALSE(platform::file_exists(extract_list_path()));
        EXPECT_STREQ(session_state.file_list, "");
        EXPECT_STREQ(session_state.switch_text, "");
        // Pushed inside the step, since a key queued earlier would be used before the checks above
        // could run.
        pick(1); // Add
    });
    then([this] {
        EXPECT_EQ(box_field(), blank_field());
        type("b.txt");
        pick(1);
    });
    add_menu();
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    EXPECT_EQ(fake.arj_calls[0].command, "a");
    EXPECT_EQ(fake.arj_calls[0].switches, "");
    EXPECT_EQ(fake.arj_calls[0].files, "b.txt");
}

// The first try takes one browser result, the cancel. The second takes an archive and then a
// cancel. The third takes an archive and is ended by answer 1 of the archive browser. Each returns
// to the pull-down, where the next step picks again.
TEST_F(choosers_test, a_cancelled_step_of_add_runs_nothing_and_leaves_nothing) {
    // Esc in the archive browser, in the file browser, in the archive browser
    // of Freshen; then Esc on the pull-down.
    browser_gives({cancel, "/w/a.arj", cancel, "/w/a.arj"});
    archive_browser_gives({1});
    pick(1);
    then([this] { pick(1); });
    then([this] { pick(2); });
    // Runs before the final Esc, so it sees what the cancelled tries left behind and not what
    // leaving the menu may clear.
    then([this] {
        EXPECT_STREQ(session_state.archive_name, "");
        EXPECT_STREQ(session_state.file_list, "");
        EXPECT_FALSE(platform::file_exists(add_list_path()));
        key(keys::esc);
    });
    add_menu();
    EXPECT_TRUE(fake.arj_calls.empty());
}

// Answer 5 takes the name under the cursor without marking, and that name still travels by list
// file. The text of the list is checked as recorded with the runner call.
TEST_F(choosers_test, freshen_takes_the_name_at_the_cursor) {
    browser_gives({"/w/a.arj"});
    fake.name_at_cursor = "D.TXT";
    archive_browser_gives({5});
    pick(2);
    pick(1);
    add_menu();
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    EXPECT_EQ(fake.arj_calls[0].command, "f");
    EXPECT_EQ(fake.arj_calls[0].files, "!" + extract_list_path());
    EXPECT_EQ(fake.arj_calls[0].listed, "D.TXT\n");
}

// The single browser result is for the files: were the archive asked for as well, it would be
// taken there and the one recorded call would not be browse_add.
TEST_F(choosers_test, a_preselected_archive_serves_add_without_a_browser) {
    field_set(session_state.preselected_archive, "/w/pre.arj");
    browser_gives({listed});
    pick(1);
    pick(1);
    add_menu();
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    EXPECT_EQ(fake.arj_calls[0].archive, "/w/pre.arj");
    ASSERT_EQ(fake.dir_calls.size(), 1u);
    EXPECT_EQ(fake.dir_calls[0].mode, browse_add);
}

TEST_F(choosers_test, a_chosen_archive_path_with_a_blank_is_one_word_for_arj) {
    const std::string spaced = std::string(std::getenv("TMPDIR")) + "/with blank.arj";
    // The file is made before its path is quoted. The text "a.arj b.arj", for which no file is
    // made, passes unquoted and so stays two words.
    platform::append_line(spaced, "x");
    EXPECT_EQ(archive_argument(spaced.c_str()), '"' + spaced + '"');
    EXPECT_EQ(archive_argument("a.arj b.arj"), "a.arj b.arj"); // typed: as typed
    EXPECT_EQ(archive_argument("/w/plain.arj"), "/w/plain.arj");
    platform::delete_file(spaced);

    // The same path through the pull-down: the quotes must be in place in the archive word that
    // reaches the runner.
    browser_gives({spaced});
    pick(4);
    platform::append_line(spaced, "x");
    fast_menu();
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    EXPECT_EQ(fake.arj_calls[0].archive, '"' + spaced + '"');
    platform::delete_file(spaced);
}

// A tab separates words of a command just as a blank does, so a path holding one needs the same
// quotes.
TEST_F(choosers_test, a_chosen_archive_path_with_a_tab_is_one_word_for_arj) {
    const std::string tabbed = std::string(std::getenv("TMPDIR")) + "/with\ttab.arj";
    platform::append_line(tabbed, "x");
    EXPECT_EQ(archive_argument(tabbed.c_str()), '"' + tabbed + '"');
    platform::delete_file(tabbed);
}

// The command tail drops double quotes, so such a path would name another
// archive: it is refused and the browser shows again.
TEST_F(choosers_test, a_browsed_archive_path_with_a_double_quote_is_refused) {
    // Both choosers of an archive must refuse the path, so the same script runs through each of
    // them from a fresh state.
    for (bool preselect : {false, true}) {
        session_state = session_state_t{};
        fresh_stand_ins();
        browser_gives({"/w/q\"x.arj", "/w/good.arj"});
        // The message is 52 characters long, which are columns 12 to 63 of row 11. Enter closes
        // it, and the second queued path is then accepted, making two browser calls.
        then([this] {
            EXPECT_EQ(row_text(11, 12, 63).substr(0, 52),
                      "Archive: A name with a double quote cannot go to ARJ");
            key(keys::enter);
        });
        if (preselect)
            choose_preselected_archive();
        else
            choose_archive();
        EXPECT_STREQ(preselect ? session_state.preselected_archive : session_state.archive_name,
                     "/w/good.arj");
        EXPECT_EQ(fake.dir_calls.size(), 2u);
    }
}

// A name at the cursor that the command tail would change (a double quote) or
// that arj would take for a switch (a leading "-") goes through the list file.
TEST_F(choosers_test, a_name_at_the_cursor_that_is_no_plain_word_goes_through_the_list_file) {
    // One name for each reason: the leading "-" and the double quote, here behind a directory.
    for (const char* name : {"-leading.txt", "DOCS/q\"x.txt"}) {
        session_state = session_state_t{};
        field_set(session_state.archive_name, "/w/a.arj");
        fresh_stand_ins();
        fake.name_at_cursor = name;
        archive_browser_gives({5});
        choose_archived_files(session_state.aux_file_list);
        EXPECT_EQ(session_state.aux_file_list, "!" + extract_list_path()) << name;
        EXPECT_STREQ(session_state.file_list, "");
        std::string lines;
        EXPECT_TRUE(platform::read_whole_file(extract_list_path(), lines, 4096));
        // Neither character is changed in the file; the name is written as it is, with a line end
        // after it.
        EXPECT_EQ(lines, std::string(name) + "\n");
        remove_temp_names();
    }
}

// A name at the cursor that the list file cannot hold (a line break) is told,
// and the screen under the message comes back for the menus drawn next.
TEST_F(choosers_test, a_cursor_name_the_list_file_cannot_hold_is_told_over_the_menus) {
    field_set(session_state.archive_name, "/w/a.arj");
    // Written to the list file this would become two names, "-a" and "b.txt".
    fake.name_at_cursor = "-a\nb.txt";
    archive_browser_gives({5});
    // Something other than the plain backdrop under the message, so that a screen merely refilled
    // would not pass for one restored.
    draw_box(2, 18, 7, 47); // a pull-down over the backdrop
    // A copy of the whole video buffer, taken before the message is drawn over it.
    const std::vector<std::uint8_t> before(platform::video_buffer(),
                                           platform::video_buffer() + platform::video_buffer_bytes);
    then([this] {
        EXPECT_EQ(row_text(11, 12, 59), selection_list_failure);
        key(keys::enter);
    });
    choose_archived_files(session_state.aux_file_list);
    // The failure counts as a cancel, so no command goes on with a list that lacks the chosen
    // name.
    EXPECT_EQ(session_state.aux_file_list, cancel);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::video_buffer()));
}

} // namespace
