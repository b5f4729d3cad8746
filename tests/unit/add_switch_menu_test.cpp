// The Add switch menus on the headless screen: the text each row appends, the
// prompts and sub-menus, the family loop and the 127-character limit.
#include "compose/add_options.h"
#include "compose/add_sub_menus.h"
#include "compose/option_chain.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

using platform::cell_attr;
using platform::row_text;
namespace fs = std::filesystem;

// The marks are single characters; as strings they can be joined to the expected switch text.
const std::string run(1, run_mark);
const std::string cancel(1, cancel_mark);

// The program's private temporary directory is made once per process, so
// every test of this file shares one TMPDIR, removed at the end.
const ::testing::Environment* const temp_env = ::testing::AddGlobalTestEnvironment(
    new kv_test::private_tmpdir("kv_switch_tmp_", platform::prepare_temp_dir));

// A menu function returns only once its menu is left, so a test queues its keys and steps first
// and makes the call last. Checks on an open menu go into then() steps, which run when the queued
// keys are used up and must queue the keys that carry on.
class add_switch_menu_test : public ::testing::Test {
  protected:
    // Resetting the session state keeps switch text and remembered input of one test out of the
    // next. The old directory has to be noted before moving into the scratch one, where the tests
    // create their files.
    void SetUp() override {
        screen_ = &platform::use_headless();
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, 0xB2);
        steps_.attach(*screen_);
        old_dir_ = fs::current_path();
        fs::current_path(dir_);
    }
    // The working directory is left before its tree is deleted, so the process does not stay in a
    // directory that is gone. The scratch_ destructor may call remove() again; that does nothing
    // once the path is cleared.
    void TearDown() override {
        remove_temp_names();
        fs::current_path(old_dir_);
        scratch_.remove();
    }
    // Row n of the menu that is open next: Home, Down to it, Enter.
    void pick(int n) { kv_test::pick_row(*screen_, n); }
    void type(const std::string& text) { kv_test::type_line(*screen_, text); }
    // Queues one key without waiting for it to be read.
    void key(key_code k) { screen_->push_key(k); }
    // Runs when the program next waits with nothing scripted.
    void then(std::function<void()> step) { steps_.then(std::move(step)); }

    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
    // Must stay above dir_, which is initialised from its path. dir_ is a copy, so it keeps the
    // name after remove() clears the path.
    kv_test::scratch_dir scratch_{"kv_switch_"};
    std::string dir_ = scratch_.path();
    fs::path old_dir_;
};

// The simplest way through: no switch chosen, so the mark stands alone without a blank before it.
TEST_F(add_switch_menu_test, execute_at_once_gives_only_the_run_mark) {
    pick(1);
    EXPECT_EQ(add_options_1(), run);
}

// The snapshot is taken in a step because the box is on screen only while the menu waits. Rows 2
// to 24 are 23 lines: two borders and 21 choices. The step then picks row 1, without which the
// menu would go on waiting.
TEST_F(add_switch_menu_test, the_menu_opens_at_two_two_with_its_title_and_footer) {
    then([this] {
        EXPECT_SCREEN({2, 2, 24, 41}, R"(
┌───────────── Options 1 ──────────────┐
│  Execute ARJ without further options │
│  More options                        │
│ Don't use ARJ_SW variable   (-+)     │
│ Maximum compression        (-jm)     │
│ Faster maximum compression(-jm1)     │
│ Type of file               (-t?)     │
│ Xclude files                (-x)     │
│ Delete added files - query  (-d)     │
│ Exclude paths from names    (-e)     │
│ Exclude base from name     (-e1)     │
│ Recurse subdirectories      (-r)     │
│ Store archives             (-js)     │
│ Garble with password        (-g)     │
│ List files to file          (-l)     │
│ Query on each file          (-q)     │
│ Set ARJ time - newest file  (-s)     │
│ Keep old ARJ file time     (-s1)     │
│ Same as -s for modifiers   (-s2)     │
│ Yes to queries              (-y)     │
│ Query before overwrite     (-jo)     │
│ Yes to SELECTED queries   (-jy*)     │
└────────── Enter to select ───────────┘
)");
        pick(1);
    });
    add_options_1();
}

// menu is 1 to 3 for the Options menu, row counts from 1 as in pick(), and text is what one choice
// appends, its leading blank included.
struct fixed_case {
    int menu;
    int row;
    const char* text;
};

class fixed_rows : public add_switch_menu_test, public ::testing::WithParamInterface<fixed_case> {};

// Choosing a row twice shows that repeats are kept: row 5 of menu 1 gives " -jm1 -jm1" and then
// the run mark.
TEST_P(fixed_rows, append_their_text_once_per_choice) {
    const fixed_case c = GetParam();
    pick(c.row);
    pick(c.row);
    pick(1);
    // Calls through a function pointer get no default arguments, so the limit is passed here
    // although the other tests leave it out.
    std::string (*menus[])(std::size_t) = {add_options_1, add_options_2, add_options_3};
    EXPECT_EQ(menus[c.menu - 1](switch_menu_limit), std::string(c.text) + c.text + run)
        << "menu " << c.menu << " row " << c.row;
}

INSTANTIATE_TEST_SUITE_P(add_family, fixed_rows,
                         ::testing::Values(fixed_case{1, 3, " -+"}, fixed_case{1, 5, " -jm1"},
                                           fixed_case{1, 8, " -d+"}, fixed_case{1, 11, " -r+"},
                                           fixed_case{1, 12, " -js+"}, fixed_case{1, 20, " -jo+"},
                                           fixed_case{2, 8, " -c+"}, fixed_case{2, 21, " -jr+"},
                                           fixed_case{3, 6, " -ja+"}, fixed_case{3, 7, " -jf"},
                                           fixed_case{3, 20, " --"}));

// The missing mark is what tells this ending from run and cancel; the option chain goes on to the
// next menu.
TEST_F(add_switch_menu_test, more_options_ends_the_menu_without_a_mark) {
    pick(4);
    pick(2);
    EXPECT_EQ(add_options_1(), " -jm");
}

// The sub-menu comes back after the prompt, so it needs its own Done row before row 1 of Options 1
// can be picked.
TEST_F(add_switch_menu_test, text_by_extension_glues_the_extensions_to_the_switch) {
    pick(6); // Type of file
    pick(5); // Text by ext.
    type(".C.H");
    pick(7); // Done with file types
    pick(1);
    EXPECT_EQ(add_options_1(), " -t1.C.H" + run);
}

// Binary by extension appends " -t1 -t0.EXE" and is chosen twice, the second time by Enter alone
// on the remembered row and the remembered text. The plain binary row then adds " -t0".
TEST_F(add_switch_menu_test, file_type_menu_keeps_its_row_and_the_extensions_buffer) {
    const std::uint8_t bar = platform::make_attribute(7, 0);
    pick(6);
    pick(4); // Binary by ext.
    type(".EXE");
    // Row 4 of the sub-menu lies on screen row 14 and row 1 on screen row 11, so the highlighted
    // attribute at column 13 tells which row is current.
    then([this, bar] {
        // The sub-menu opens again on the row chosen last.
        EXPECT_EQ(cell_attr(14, 13), bar);
        key(keys::enter);
    });
    then([this] {
        // The extensions prompt shows what it accepted before.
        EXPECT_EQ(row_text(16, 11, 14), ".EXE");
        key(keys::enter);
        key(keys::esc); // Esc opens the sub-menu again, on its first row
    });
    then([this, bar] {
        EXPECT_EQ(cell_attr(11, 13), bar);
        key(keys::enter); // Binary (default)
        pick(7);
        pick(1);
    });
    EXPECT_EQ(add_options_1(), " -t1 -t0.EXE -t1 -t0.EXE -t0" + run);
}

// The text is pushed without Enter so that the prompt is still open when the step looks: six stars
// for six letters, then seven blanks to fill columns 11 to 23.
TEST_F(add_switch_menu_test, the_password_is_masked_and_glued_to_its_switch) {
    pick(13);
    screen_->push_text("secret");
    then([this] {
        EXPECT_EQ(row_text(11, 11, 23), "******       ");
        key(keys::enter);
        pick(1);
    });
    EXPECT_EQ(add_options_1(), " -gsecret" + run);
}

// Esc at this prompt does not drop the switch: both ways of giving no password append " -g?",
// hence two of them.
TEST_F(add_switch_menu_test, an_empty_or_cancelled_password_asks_arj_to_prompt) {
    pick(13);
    key(keys::enter);
    pick(13);
    key(keys::esc);
    pick(1);
    EXPECT_EQ(add_options_1(), " -g? -g?" + run);
}

// The prompt comes back after each accepted name until Esc. Enter on the name still shown accepts
// it again, so it appears twice, and the Esc adds nothing.
TEST_F(add_switch_menu_test, manual_exclusion_asks_again_with_the_last_name) {
    pick(7);
    pick(2); // Manual entry
    type("*.BAK");
    then([this] {
        EXPECT_EQ(row_text(12, 11, 23), "*.BAK        ");
        key(keys::enter); // the same name again
    });
    then([this] {
        key(keys::esc);
        pick(1);
    });
    EXPECT_EQ(add_options_1(), " -x*.BAK -x*.BAK" + run);
}

// The files must exist before the pick screen opens. End moves to the last entry, b.txt, so only
// that one is marked, and the list holds its full path on one line.
TEST_F(add_switch_menu_test, exclusion_pick_screen_names_the_exclusion_list) {
    std::FILE* f = std::fopen("a.txt", "w");
    std::fclose(f);
    f = std::fopen("b.txt", "w");
    std::fclose(f);
    pick(7);
    pick(1); // Pick screen
    key(keys::end);
    key(keys::space); // mark b.txt
    key(keys::enter);
    pick(1);
    EXPECT_EQ(add_options_1(), " -x!" + exclude_list_path() + run);
    std::string list;
    ASSERT_TRUE(platform::read_whole_file(exclude_list_path(), list, 10000));
    EXPECT_EQ(list, (fs::current_path() / "b.txt").string() + "\n");
}

// Leaves by Esc at two depths, from the pick screen and from the sub-menu; both return to Options
// 1, where the command can still be run.
TEST_F(add_switch_menu_test, exclusion_pick_screen_left_without_a_list_appends_nothing) {
    pick(7);
    pick(1);
    key(keys::esc);
    pick(7);
    key(keys::esc); // Esc on the sub-menu
    pick(1);
    EXPECT_EQ(add_options_1(), run);
}

TEST_F(add_switch_menu_test, an_exclusion_list_that_cannot_be_written_cancels_the_command) {
    std::FILE* f = std::fopen("a.txt", "w");
    std::fclose(f);
    // A directory under the list's name makes writing the file fail whatever rights the user has.
    ASSERT_TRUE(platform::make_directory(exclude_list_path())); // in the way of the list
    pick(7);
    pick(1); // Pick screen
    key(keys::end);
    key(keys::space);
    key(keys::enter);
    key(keys::enter); // the failure box
    const std::string text = add_options_1();
    // Removed before the assertions, because a failed ASSERT returns at once and the directory
    // would stay in the TMPDIR that later tests share.
    platform::remove_directory(exclude_list_path());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), cancel_mark) << "no command runs without its exclusions";
    EXPECT_EQ(text.find("-x!"), std::string::npos);
}

// Row 3 of the sub-menu gives " -m2"; the second visit ends in Esc and neither adds a switch nor
// removes the first.
TEST_F(add_switch_menu_test, the_compression_method_comes_from_its_sub_menu) {
    pick(12);
    pick(3);
    pick(12);
    key(keys::esc);
    pick(1);
    EXPECT_EQ(add_options_2(), " -m2" + run);
}

// The second prompt gets only Enter, so its 990101 can come only from what was typed in the first.
TEST_F(add_switch_menu_test, the_two_date_rows_share_one_buffer) {
    pick(14);
    type("990101");
    pick(15);
    key(keys::enter); // shows 990101 already
    pick(1);
    EXPECT_EQ(add_options_2(), " -o990101 -ob990101" + run);
}

// Three visits: two picks give the letters c and o after " -jy", Done with no picks gives the bare
// " -jy", and Esc after a pick appends nothing.
TEST_F(add_switch_menu_test, yes_to_selected_queries_gathers_letters) {
    pick(21);
    pick(3); // Create directory query
    pick(7); // Overwrite existing file query
    pick(1); // Done
    pick(21);
    pick(1); // Done with nothing chosen
    pick(21);
    pick(3);
    key(keys::esc); // Esc drops the picks
    pick(1);
    EXPECT_EQ(add_options_1(), " -jyco -jy" + run);
}

// " -jy" takes four characters, which leaves ten for letters: of the twelve picks the last two are
// left out. The sub-menu is called directly, so no run mark follows.
TEST_F(add_switch_menu_test, yes_to_selected_queries_holds_fourteen_characters) {
    for (int i = 0; i < 12; ++i)
        pick(2);
    pick(1);
    EXPECT_EQ(yes_query_menu(), " -jyaaaaaaaaaa");
}

// An empty appended text means that the typed size is refused.
struct huffman_case {
    const char* typed;
    const char* appended;
};

class huffman_sizes : public add_switch_menu_test,
                      public ::testing::WithParamInterface<huffman_case> {};

// Row 1 is picked straight after the size in accepted and refused cases alike, so a refusal must
// not wait for a key of its own.
TEST_P(huffman_sizes, are_taken_from_2048_to_65535) {
    pick(9);
    type(GetParam().typed);
    pick(1);
    EXPECT_EQ(add_options_3(), std::string(GetParam().appended) + run) << GetParam().typed;
}

// Both bounds are included, with the values just outside them refused. A leading number is enough:
// "4096k" passes and is kept as typed, and leading blanks bring quotes. The twenty nines exceed 64
// bits and must be refused, not wrapped into range.
INSTANTIATE_TEST_SUITE_P(
    add_family, huffman_sizes,
    ::testing::Values(huffman_case{"2048", " -jh2048"}, huffman_case{"65535", " -jh65535"},
                      huffman_case{"2047", ""}, huffman_case{"65536", ""},
                      huffman_case{"-4096", ""}, huffman_case{"4096k", " -jh4096k"},
                      huffman_case{"  +4096", " -jh\"  +4096\""},
                      huffman_case{"99999999999999999999", ""}, huffman_case{"big", ""}));

// Rows 1, 3 and 4 stand for C:, E: and F:. The refused F: leaves the text as it was and the menu
// open.
TEST_F(add_switch_menu_test, the_volume_label_takes_only_drives_that_exist) {
    pick(19);
    pick(1);
    pick(19);
    pick(3);
    pick(19);
    pick(4); // F: beyond the three logical drives
    pick(1);
    EXPECT_EQ(add_options_3(), " -$C: -$E:" + run);
}

// The quotes go round the path only, after the switch letters, so that the blank does not split
// the word.
TEST_F(add_switch_menu_test, a_typed_path_with_a_blank_stays_one_word) {
    pick(14);
    type("my list.txt");
    pick(1);
    EXPECT_EQ(add_options_1(), " -l\"my list.txt\"" + run);
}

// Switches gathered before Esc stay in the text, in both menus, so a caller has to look for the
// mark at the end and not for an empty result.
TEST_F(add_switch_menu_test, esc_in_options_2_abandons_the_command) {
    pick(4);
    pick(2); // More options
    pick(3);
    key(keys::esc);
    EXPECT_EQ(add_option_chain(), " -jm -a" + cancel);
}

// More options leads from menu 1 to 2 to 3 and back to 1, which the step confirms by its title.
// The expected text has no run mark: the chain drops it, while it keeps a cancel mark.
TEST_F(add_switch_menu_test, the_family_loop_grows_over_more_options) {
    pick(4);
    pick(2);
    pick(3);
    pick(2);
    pick(3);
    pick(2);
    then([this] {
        EXPECT_NE(row_text(2).find(" Options 1 "), std::string::npos);
        pick(11);
        pick(1);
    });
    EXPECT_EQ(add_option_chain(), " -jm -a -f+ -r+");
}

// 121 + 5 = 126 characters fit, but 4 more would make 130. The first step sees the notice and
// dismisses it; the second sees it gone and shows that the menus still work, with the earlier
// switch kept.
TEST_F(add_switch_menu_test, a_switch_that_would_pass_127_characters_is_refused) {
    field_set(session_state.switch_text, std::string(121, 'x').c_str()); // room for 6
    pick(5);                                                             // " -jm1" fits
    pick(4);                                                             // " -jm" would not
    then([this] {
        EXPECT_NE(row_text(13).find("The switch text is full: this switch is left out."),
                  std::string::npos);
        key(keys::space);
    });
    then([this] {
        EXPECT_EQ(row_text(13).find("switch is left out"), std::string::npos);
        pick(2);
        pick(1);
    });
    EXPECT_EQ(add_option_chain(), " -jm1");
}

// The session text is empty here, so a 25th switch would make 125, still below 127: the refusal
// comes from the menu's own, tighter limit. Space dismisses the notice, and running must still
// work with the text full.
TEST_F(add_switch_menu_test, one_menu_holds_120_characters_and_still_runs) {
    for (int i = 0; i < 24; ++i)
        pick(5); // 24 x " -jm1" = 120
    pick(5);     // refused
    key(keys::space);
    pick(1);
    std::string expected;
    for (int i = 0; i < 24; ++i)
        expected += " -jm1";
    EXPECT_EQ(add_option_chain(), expected);
}

// 123 + 3 = 126, so the cancel mark is the 127th character. Appending the result to the session
// text and reading its last character shows that the mark was not cut off, which would leave an
// abandoned command looking like one to run.
TEST_F(add_switch_menu_test, a_cancel_keeps_its_mark_when_the_switches_are_full) {
    field_set(session_state.switch_text, std::string(123, 'x').c_str());
    pick(3); // " -+" fills the room
    key(keys::esc);
    const std::string text = add_option_chain();
    field_append(session_state.switch_text, text.c_str());
    EXPECT_EQ(session_state.switch_text[std::strlen(session_state.switch_text) - 1], cancel_mark);
}

} // namespace
