// The Misc pull-down on the headless screen, with the browsers and the ARJ
// runners replaced by recording stand-ins: its boxes and popup at their
// places, the texts each line composes, and every cancel.
#include "app/chooser_services.h"
#include "app/misc_items.h"
#include "app/misc_menu.h"
#include "archive/archive_browser.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/fake_chooser_services.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/saved_cwd_path.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::row_text;

const std::string cancel(1, cancel_mark);

using kv_test::arj_call;
using kv_test::fake;

// GoogleTest takes ownership of the environment, so this new needs no delete. Registering it from
// the initializer of a namespace-scope variable puts it in place before the tests start, which is
// when its set-up runs.
const ::testing::Environment* const temp_env = ::testing::AddGlobalTestEnvironment(
    new kv_test::private_tmpdir("kv_misc_tmp_", platform::prepare_temp_dir));

// A test lays out its whole script first: keys go onto one queue, browser results into the record,
// and steps wait their turn. One call of run_item_pull_down then plays it through. Keys carry no
// mark of the box they are meant for, so one key too many or too few shifts the later answers into
// the wrong boxes.
class misc_menu_test : public ::testing::Test {
  protected:
    // session_state and fake outlive a single test, so both are set anew here. The headless
    // backend is chosen first because the video mode and the backdrop fill that follow must land
    // on its screen.
    void SetUp() override {
        screen_ = &platform::use_headless();
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, 0xB2);
        steps_.attach(*screen_);
        stand_ins_.emplace();
        fresh_stand_ins();
    }
    void TearDown() override {
        stand_ins_.reset();
        remove_temp_names();
    }
    // An empty record; no Misc line runs a quick command.
    static void fresh_stand_ins() {
        // The whole record is replaced, so results still queued and calls already recorded both
        // vanish. Whatever a case sets in fake, such as name_at_cursor, must therefore be set
        // after this call.
        fake = kv_test::chooser_stand_ins{};
        fake.quick_expected = false;
    }
    // Results are appended and used up in order, one for each browser that would open. Join, for
    // example, takes its target from the first and the archives to join from the second.
    void browser_gives(std::initializer_list<std::string> results) {
        fake.dir_results.insert(fake.dir_results.end(), results);
    }
    void archive_browser_gives(std::initializer_list<int> results) {
        fake.archive_results.insert(fake.archive_results.end(), results);
    }
    void pick(int n) { kv_test::pick_row(*screen_, n); }
    // An empty text is a bare Enter, which accepts what the box already holds: an include box that
    // starts with SUB/B.TXT answers SUB/B.TXT.
    void type(const std::string& text) { kv_test::type_line(*screen_, text); }
    void key(key_code k) { screen_->push_key(k); }
    void then(std::function<void()> step) { steps_.then(std::move(step)); }
    // The switch menu that opens next: its first line runs ARJ at once.
    void run_switches() { pick(1); }
    // The pull-down once, then Esc on it when it shows again.
    void misc() {
        then([this] { key(keys::esc); });
        run_item_pull_down(misc_pull_down);
    }
    // After a cancel: the pull-down shows again, every field empty and no
    // list file left.
    void expect_cancelled_then_esc() {
        // This only queues the check, which runs inside the later run_item_pull_down, so it has to
        // be called before that. The Esc at its end closes the pull-down that came back and lets
        // that call return.
        then([this] {
            // The row is read from the frame's left corner at column 44. One corner and six line
            // characters come before the title, hence offset 7, and the title is 19 characters
            // long.
            EXPECT_EQ(row_text(2, 44, 80).substr(7, 19), " Misc ARJ commands ");
            const session_state_t& s = session_state;
            // Answers accepted in earlier boxes must be gone as well, not just the text of the box
            // where Esc was pressed.
            for (const char* field :
                 {s.command_text, s.archive_name, s.file_list, s.aux_file_list, s.switch_text,
                  s.volume_size, s.volume_command, s.header_comment_file, s.files_comment_file})
                EXPECT_STREQ(field, "");
            EXPECT_FALSE(platform::file_exists(add_list_path()));
            EXPECT_FALSE(platform::file_exists(extract_list_path()));
            key(keys::esc);
        });
    }

    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
    // Held in an optional so that the replacements are in force only from SetUp to TearDown, and
    // are taken out before the temporary names are removed.
    std::optional<kv_test::stand_in_services> stand_ins_;
};

// The switch is quoted even when it holds no blank. An empty size becomes "a", and a command then
// follows it after an "s": "-vva" and "echo next" give "-vvasecho next".
TEST(backup_volume_switch, one_quoted_word_per_volume_switch) {
    const struct {
        const char* size;
        const char* command;
        const char* expected;
    } cases[] = {
        {"", "", "\"-vva\""},
        {"", "echo next", "\"-vvasecho next\""},
        {"360", "", "\"-vv360\""},
        {"50K", "", "\"-vv50K\""},
        // arj drops a command glued after a size, so it gets a switch of its own.
        {"360", "FORMAT A:", "\"-vv360\" \"-vsFORMAT A:\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backup_volume_switch(c.size, c.command), c.expected)
            << c.size << " / " << c.command;
}

// Keys are pushed from inside the steps here, so each box is still open and untouched when its
// picture is compared. Backup is walked to its last box and left with Esc, then Comment is entered
// from the pull-down that shows again.
TEST_F(misc_menu_test, the_pull_down_its_boxes_and_the_comment_popup_at_their_places) {
    then([this] {
        // The numbers are top, left, bottom and right, with both ends included: rows 2 to 11 are
        // the ten lines of the picture and columns 44 to 76 its 33 characters.
        EXPECT_SCREEN({2, 44, 11, 76}, R"(
┌────── Misc ARJ commands ──────┐
│ Backup disk w/ARJ             │
│ Comment ARJ files             │
│ Join two or more ARJ files    │
│ Name change a file in archive │
│ Order files in archive        │
│ Remove paths from filenames   │
│ Test integrity of archive     │
│ Virus check with SCAN.EXE     │
└───── Up Dn Ltr Enter Esc ─────┘)");
        pick(1);
    });
    then([this] {
        EXPECT_SCREEN({8, 7, 10, 74}, R"(
┌───────────────── Enter path and ARJ filename(s) ─────────────────┐
│                                                                  │
└────────────── Wildcards (?, *) okay. Esc to abort. ──────────────┘)");
        type("b.arj");
    });
    then([this] {
        EXPECT_SCREEN({8, 7, 10, 74}, R"(
┌───────────────── Enter list of files to include ─────────────────┐
│                                                                  │
└───────────────────── Wildcards (?, *) okay ──────────────────────┘)");
        type("*.txt");
    });
    then([this] {
        EXPECT_SCREEN({8, 7, 10, 74}, R"(
┌─────────── Enter list of files/directories to exclude────────────┐
│                                                                  │
└───── If more than one, "-x" must precede all but the first ──────┘)");
        type("");
    });
    then([this] {
        EXPECT_SCREEN({10, 40, 12, 67}, R"(
┌─── Enter volume size ────┐
│                          │
└─ Default is "automatic" ─┘)");
        type("");
    });
    then([this] {
        EXPECT_SCREEN({8, 7, 10, 73}, R"(
┌────────────────────── Command to execute? ──────────────────────┐
│                                                                 │
└─────────────────────────────────────────────────────────────────┘)");
        key(keys::esc);
    });
    // This runs at once, while the script is being laid out, although it stands between steps.
    // Backup asks for its archive in a typed box and leaves the result for Comment.
    browser_gives({"/w/a.arj"});
    then([this] { pick(2); });
    then([this] {
        EXPECT_SCREEN({10, 42, 15, 78}, R"(
┌───────────── Select ──────────────┐
│ Batch comment ARJ file(s)         │
│ Manually comment ARJ files(s)     │
│ Batch comment inclosed file(s)    │
│ Manually comment inclosed file(s) │
└─────── Up Dn Ltr Enter Esc ───────┘)");
        pick(3);
    });
    then([this] {
        EXPECT_SCREEN({12, 5, 14, 71}, R"(
┌──────────── Path & filename of header comment file ─────────────┐
│                                                                 │
└─────────────────────────────────────────────────────────────────┘)");
        type("h.cmt");
    });
    then([this] {
        EXPECT_SCREEN({12, 5, 14, 71}, R"(
┌────── Path & filename of "files" comment file to be added ──────┐
│                                                                 │
└─────────────────────────────────────────────────────────────────┘)");
        // The header file has been accepted by now, so the check that follows also shows that this
        // earlier answer is cleared.
        key(keys::esc);
    });
    expect_cancelled_then_esc();
    run_item_pull_down(misc_pull_down);
    EXPECT_TRUE(fake.backups.empty());
    EXPECT_TRUE(fake.arj_calls.empty());
}

// The members down to add_switch are the answers given to the boxes and the menu; switches and
// files are the texts expected from them.
struct backup_case {
    const char* exclude;
    const char* size;
    const char* command;
    int add_switch; // a line of the first Add menu, 0 for none
    const char* switches;
    const char* files;
};

TEST_F(misc_menu_test, backup_composes_the_volume_switch_before_the_add_switches) {
    const backup_case cases[] = {
        {"", "", "", 4, "\"-vva\" -jm", "*.txt"},
        {"b.txt", "360", "FORMAT A:", 0, "\"-vv360\" \"-vsFORMAT A:\"", "*.txt -xb.txt"},
        {"", "", "echo next", 0, "\"-vvasecho next\"", "*.txt"},
    };
    for (const backup_case& c : cases) {
        // SetUp runs once for the test, not once for each row, so every pass clears the fields,
        // the record and the steps itself.
        empty_command_fields();
        fresh_stand_ins();
        steps_.clear();
        // The preselected archive is not used: the archive names box opens anyway.
        field_set(session_state.preselected_archive, "/w/pre.arj");
        pick(1);
        type("/w/back.arj");
        type("*.txt");
        type(c.exclude);
        type(c.size);
        type(c.command);
        if (c.add_switch != 0) pick(c.add_switch);
        pick(1);
        // No Esc is queued for the end: a command that runs finishes the pull-down, whereas a
        // cancelled one shows it again.
        run_item_pull_down(misc_pull_down);
        // An ASSERT, because the lines below index the first element, which does not exist if
        // nothing ran.
        ASSERT_EQ(fake.backups.size(), 1u) << c.switches;
        EXPECT_EQ(fake.backups[0].archive, "/w/back.arj");
        EXPECT_EQ(fake.backups[0].switches, c.switches);
        EXPECT_EQ(fake.backups[0].files, c.files);
        // A finished Backup leaves this mark in the field, while after a cancel the field is
        // expected to be empty.
        EXPECT_STREQ(session_state.command_text, "%");
        EXPECT_TRUE(fake.arj_calls.empty());
    }
}

// Esc in each box of Backup in turn, and in the Add switch menu last.
TEST_F(misc_menu_test, every_esc_of_backup_leaves_nothing_and_runs_nothing) {
    const char* const answers[] = {"/w/back.arj", "*.txt", "b.txt", "360", "echo next"};
    // esc_at is the number of boxes answered before Esc, so the bound is inclusive. With 3, the
    // archive, files and exclude boxes are answered and Esc falls in the volume size box; with 5,
    // all the boxes are answered and it falls in the switch menu.
    for (std::size_t esc_at = 0; esc_at <= std::size(answers); ++esc_at) {
        empty_command_fields();
        fresh_stand_ins();
        steps_.clear();
        pick(1);
        for (std::size_t i = 0; i < esc_at; ++i)
            type(answers[i]);
        key(keys::esc);
        expect_cancelled_then_esc();
        run_item_pull_down(misc_pull_down);
        // The checks for a cancel live in a step. If the pull-down never came back that step would
        // not run, and without this line its checks would be skipped unnoticed.
        EXPECT_TRUE(steps_.all_ran()) << esc_at;
        EXPECT_TRUE(fake.backups.empty()) << esc_at;
    }
}

TEST_F(misc_menu_test, backup_with_an_empty_archive_or_a_quote_in_the_volume_texts_runs_nothing) {
    pick(1);
    type("");
    // The empty archive name has brought the pull-down back by now, so the second attempt starts
    // from its first line again.
    then([this] {
        pick(1);
        type("b.arj");
        type("");
        type("");
        type("");
        // The command is placed inside a quoted switch word, so a quote of its own would end that
        // word early. It is refused with a message, and the Enter in the next step closes the
        // message.
        type("echo \"x\"");
    });
    then([this] {
        EXPECT_EQ(row_text(11, 12, 56), "Command: A double quote cannot go to ARJ here");
        key(keys::enter);
    });
    expect_cancelled_then_esc();
    run_item_pull_down(misc_pull_down);
    EXPECT_TRUE(steps_.all_ran());
    EXPECT_TRUE(fake.backups.empty());
}

// A typed archive beginning with "-" would be a switch to arj, which would
// then take the next word for the archive: told, and nothing runs.
TEST_F(misc_menu_test, an_archive_name_that_arj_would_take_for_a_switch_runs_nothing) {
    for (int line : {1, 2, 3, 4, 6, 7}) {
        empty_command_fields();
        fresh_stand_ins();
        steps_.clear();
        if (line != 1) browser_gives({""}); // to the typed box
        pick(line);
        type("-x.arj");
        then([this] {
            EXPECT_EQ(row_text(11, 12, 64),
                      "Archive: A name beginning with \"-\" is a switch to ARJ");
            key(keys::enter);
        });
        expect_cancelled_then_esc();
        run_item_pull_down(misc_pull_down);
        EXPECT_TRUE(steps_.all_ran()) << line;
        EXPECT_TRUE(fake.backups.empty()) << line;
        EXPECT_TRUE(fake.arj_calls.empty()) << line;
    }
}

TEST_F(misc_menu_test, a_typed_backup_archive_with_a_blank_is_one_name) {
    // Both spellings must give the same word: quotes are added around a name with a blank, and
    // quotes already typed are not doubled.
    for (const char* typed : {"my back.arj", "\"my back.arj\""}) {
        empty_command_fields();
        fresh_stand_ins();
        steps_.clear();
        pick(1);
        type(typed);
        // The four boxes after the archive are files, exclude, volume size and command, and each
        // accepts an empty answer.
        for (int box = 0; box < 4; ++box)
            type("");
        pick(1);
        run_item_pull_down(misc_pull_down);
        ASSERT_EQ(fake.backups.size(), 1u);
        EXPECT_EQ(fake.backups[0].archive, "\"my back.arj\"");
    }
}

struct comment_case {
    int kind;
    // An initializer_list does not own its elements. They live as long as the table that is
    // brace-initialized with them, so a row must not be copied somewhere that outlasts the table.
    std::initializer_list<const char*> typed; // the boxes' answers in order
    std::initializer_list<int> browser;       // the archive browser's results
    const char* switches;
    const char* files; // "!x" for the extract list
};

TEST_F(misc_menu_test, every_comment_kind_composes_its_texts_for_command_c) {
    // When a comment file name holds a blank, the quotes go around the whole word, switch letters
    // included: my h.cmt becomes "-zmy h.cmt". Kind 2 opens no box of its own and goes straight to
    // the switch menu.
    const comment_case cases[] = {
        {1, {"h.cmt"}, {}, "-zh.cmt", ""},
        {1, {"my h.cmt"}, {}, "\"-zmy h.cmt\"", ""},
        {2, {}, {}, "", "..."},
        {3, {"h.cmt", "f.cmt"}, {}, "-zh.cmt -jzf.cmt", ""},
        {3, {"h.cmt", "my f.cmt"}, {}, "-zh.cmt \"-jzmy f.cmt\"", ""},
        {4, {}, {archive_names_listed}, "", "!x"},
        // Any other result: the include box, starting from what the browser left.
        {4, {""}, {archive_name_at_cursor}, "", "SUB/B.TXT"},
        {4, {"*.TXT"}, {archive_typed_wanted}, "", "*.TXT"},
        {4, {"*.TXT"}, {archive_cancelled}, "", "*.TXT"},
    };
    for (const comment_case& c : cases) {
        empty_command_fields();
        fresh_stand_ins();
        fake.name_at_cursor = "SUB/B.TXT";
        steps_.clear();
        // The replaced browsers read no keys, so their answers are queued apart from the keys for
        // the menus and boxes, and the two orders do not mix.
        browser_gives({"/w/c.arj"});
        archive_browser_gives(c.browser);
        pick(2);
        pick(c.kind);
        for (const char* answer : c.typed)
            type(answer);
        run_switches();
        run_item_pull_down(misc_pull_down);
        ASSERT_EQ(fake.arj_calls.size(), 1u) << c.kind << " " << c.switches;
        const arj_call& call = fake.arj_calls[0];
        EXPECT_EQ(call.command, "c");
        EXPECT_EQ(call.archive, "/w/c.arj");
        EXPECT_EQ(call.switches, c.switches) << c.kind;
        // The path of the extract list is known only at run time, so the table cannot spell it out
        // and the real text is built here.
        const std::string files =
            std::string(c.files) == "!x" ? "!" + extract_list_path() : c.files;
        EXPECT_EQ(call.files, files) << c.kind;
        // The list file is removed after each row so that the next one cannot find names it did
        // not write.
        remove_temp_names();
    }
}

TEST_F(misc_menu_test, the_include_box_of_manual_file_comments_starts_from_the_cursor_name) {
    fake.name_at_cursor = "DOCS/read me.txt";
    browser_gives({"/w/c.arj"});
    archive_browser_gives({archive_name_at_cursor});
    pick(2);
    pick(4);
    then([this] {
        // The name holds a blank, so the box starts with it already quoted. That makes 18
        // characters, and blanks fill the rest of the 64 columns from 8 to 71.
        EXPECT_EQ(row_text(9, 8, 71), "\"DOCS/read me.txt\"" + std::string(64 - 18, ' '));
        type("");
    });
    // This has to be a step. Pushed directly, its key would be on the queue before the run and
    // would reach the include box before the check above.
    then([this] { run_switches(); });
    run_item_pull_down(misc_pull_down);
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    EXPECT_EQ(fake.arj_calls[0].files, "\"DOCS/read me.txt\"");
}

TEST_F(misc_menu_test, every_cancel_of_comment_shows_the_pull_down_again) {
    struct cancel_case {
        int kind; // 0: Esc in the popup
        std::initializer_list<const char*> typed;
        std::initializer_list<int> browser;
    };
    // The rows stop in turn at the popup, the header file box, the second comment file box, the
    // archive browser and the switch menu.
    const cancel_case cases[] = {
        {0, {}, {}},
        {1, {}, {}},
        {3, {"h.cmt"}, {}},
        {4, {}, {archive_not_opened}},
        {4, {}, {archive_names_listed}}, // Esc in the switch menu
    };
    for (const cancel_case& c : cases) {
        empty_command_fields();
        fresh_stand_ins();
        steps_.clear();
        browser_gives({"/w/c.arj"});
        archive_browser_gives(c.browser);
        pick(2);
        if (c.kind != 0) pick(c.kind);
        for (const char* answer : c.typed)
            type(answer);
        // An archive that does not open cancels the command by itself. An extra Esc would then
        // close the pull-down before the queued step could look at it. The size is tested first
        // because an empty list has no first element to read.
        if (c.browser.size() == 0 || *c.browser.begin() != archive_not_opened) key(keys::esc);
        expect_cancelled_then_esc();
        run_item_pull_down(misc_pull_down);
        EXPECT_TRUE(steps_.all_ran()) << c.kind;
        EXPECT_TRUE(fake.arj_calls.empty()) << c.kind;
    }
}

// A directory of archives the test makes, entered for the test and left after.
class join_test : public misc_menu_test {
  protected:
    // Join with nothing chosen looks for archives in the current directory, so the process moves
    // into the scratch directory. The base set-up comes first, and its counterpart in TearDown
    // last.
    void SetUp() override {
        misc_menu_test::SetUp();
        ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    }
    // The old directory is restored here, before the fixture's members are destroyed, so that the
    // process is no longer inside the scratch directory when dir_ goes.
    void TearDown() override {
        ASSERT_TRUE(cwd_.restore());
        misc_menu_test::TearDown();
    }
    // Only the names matter, since ARJ itself never runs; the single line just brings the file
    // into being.
    void make(std::initializer_list<const char*> names) {
        for (const char* name : names)
            platform::append_line(dir_.at(name), "x");
    }
    // Join with nothing chosen on disk, the target typed.
    void join_all(const char* target) {
        // The first empty result leads to the typed target, the second to the typed list of
        // archives, where the empty answer below means every archive in the directory.
        browser_gives({"", ""});
        pick(3);
        type(target);
        type("");
        run_switches();
        run_item_pull_down(misc_pull_down);
    }
    // Constructed with the fixture, before SetUp changes directory, so it refers to the directory
    // the test was started in.
    kv_test::saved_cwd_path cwd_;
    kv_test::scratch_dir dir_{"kv_join_"};
};

TEST_F(join_test, an_empty_choice_joins_every_archive_star_dot_arj_names_the_dos_way) {
    make({"t.arj", "x.arj", "Y.ARJ", "z.Arj", "with blank.arj", "a[1].arj", "notes.txt", "arj",
          ".hidden.arj"});
    platform::make_directory(dir_.at("dir.arj"));
    join_all("t"); // ARJ's own name for it is t.arj: left out
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    EXPECT_EQ(fake.arj_calls[0].command, "j");
    EXPECT_EQ(fake.arj_calls[0].archive, "t");
    // The names come in byte order, capitals first, and the extension matches in any case. The
    // bracket is written as [[] so that the name, read as a pattern, matches only itself. Left out
    // are the target, the directory dir.arj, the name with a leading dot, and notes.txt and arj,
    // which lack the extension.
    EXPECT_EQ(fake.arj_calls[0].files, "Y.ARJ a[[]1].arj \"with blank.arj\" x.arj z.Arj");
    EXPECT_EQ(fake.arj_calls[0].switches, "");
}

TEST_F(join_test, names_that_are_no_plain_word_go_through_the_add_list) {
    make({"t.arj", "-lead.arj", "x.arj"});
    // The target is typed with its full path but is still recognised as the t.arj found in the
    // directory, so it does not appear among the names to join.
    join_all((dir_.path() + "/t.arj").c_str());
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    // On the command line -lead.arj would read as a switch. One such name sends all of them
    // through the list file, x.arj included.
    EXPECT_EQ(fake.arj_calls[0].files, "!" + add_list_path());
    ASSERT_EQ(fake.lists_at_run.size(), 1u);
    EXPECT_EQ(fake.lists_at_run[0], "-lead.arj\nx.arj\n");
}

TEST_F(join_test, nothing_to_join_is_told_and_nothing_runs) {
    // The only archive here is the target itself, so nothing is left to join. The message comes
    // right after the two boxes, before a switch menu opens, and its Enter leads back to the
    // pull-down.
    make({"t.arj", "notes.txt"});
    browser_gives({"", ""});
    pick(3);
    type("t.arj");
    type("");
    then([this] {
        EXPECT_EQ(row_text(11, 12, 49), "Archive: No *.ARJ archive here to join");
        key(keys::enter);
    });
    expect_cancelled_then_esc();
    run_item_pull_down(misc_pull_down);
    EXPECT_TRUE(steps_.all_ran());
    EXPECT_TRUE(fake.arj_calls.empty());
}

TEST_F(join_test, chosen_archives_are_joined_as_chosen) {
    // The second result says that the chosen names are in the add list, so neither typed box opens
    // and the script goes straight to the switch menu.
    browser_gives({"/w/t.arj", std::string(1, list_mark)});
    // The replaced browser writes no list, so the test puts the chosen name there itself.
    platform::append_line(add_list_path(), "/w/a.arj");
    pick(3);
    run_switches();
    run_item_pull_down(misc_pull_down);
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    EXPECT_EQ(fake.arj_calls[0].archive, "/w/t.arj");
    EXPECT_EQ(fake.arj_calls[0].files, "!" + add_list_path());
}

TEST_F(misc_menu_test, rename_remove_paths_and_test_run_on_the_chosen_files) {
    const struct {
        int line;
        const char* command;
    } cases[] = {{4, "n"}, {6, "r"}, {7, "t"}};
    for (const auto& c : cases) {
        empty_command_fields();
        fresh_stand_ins();
        fake.name_at_cursor = "SUB/B.TXT";
        steps_.clear();
        browser_gives({"/w/n.arj"});
        archive_browser_gives({archive_name_at_cursor});
        pick(c.line);
        run_switches();
        run_item_pull_down(misc_pull_down);
        ASSERT_EQ(fake.arj_calls.size(), 1u) << c.command;
        EXPECT_EQ(fake.arj_calls[0].command, c.command);
        EXPECT_EQ(fake.arj_calls[0].archive, "/w/n.arj");
        // The name at the cursor as the list's line: that entry alone.
        EXPECT_EQ(fake.arj_calls[0].files, "!" + extract_list_path());
        EXPECT_EQ(fake.lists_at_run, std::vector<std::string>{"SUB/B.TXT\n"});
        // The cancel check below expects no extract list on disk, so the one this run wrote is
        // removed first.
        remove_temp_names();

        // Esc in the archive browser, then in its switch menu: nothing runs.
        fresh_stand_ins();
        steps_.clear();
        // Two results for each browser, because the line is entered twice. The first visit ends in
        // the archive browser; the second gets past it to the switch menu, where the last step
        // presses Esc.
        browser_gives({"/w/n.arj", "/w/n.arj"});
        archive_browser_gives({archive_cancelled, archive_names_listed});
        pick(c.line);
        then([this] { key(keys::enter); }); // the same line again, still highlighted
        then([this] { key(keys::esc); });
        expect_cancelled_then_esc();
        run_item_pull_down(misc_pull_down);
        EXPECT_TRUE(fake.arj_calls.empty()) << c.command;
    }
}

} // namespace
