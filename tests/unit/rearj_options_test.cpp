// The REARJ options on the headless screen: the text of every row, the
// prompts and their shared command buffer, the convert type sub-menu, the
// ends, the 127-character limit, and the options as the Linux rearj reads them.
#include "compose/rearj_options.h"
#include "platform/console/video.h"
#include "platform/headless/headless.h"
#include "state/session_state.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::cell_char;
using platform::row_text;

// The marks are made into strings so they can be joined to the expected text. Each expected result
// of rearj_options() below ends in one of the two.
const std::string run(1, run_mark);
const std::string cancel(1, cancel_mark);

// Keys are queued first and rearj_options() is called last, because the call runs the whole menu
// and returns only at its end. What must be checked while a box is open goes into a then() step,
// which looks at the screen and queues the next keys from inside that call.
class rearj_options_test : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = &platform::use_headless();
        session_state = session_state_t{};
        // Setting the mode blanks the screen, so the fill has to come after it. The fill character
        // then tells cells a box has painted blank from cells it never touched.
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, 0xB2);
        steps_.attach(*screen_);
    }
    void TearDown() override { steps_.detach(); }
    void pick(int n) { kv_test::pick_row(*screen_, n); }
    void type(const std::string& text) { kv_test::type_line(*screen_, text); }
    void key(key_code k) { screen_->push_key(k); }
    void then(std::function<void()> step) { steps_.then(std::move(step)); }

    // Borrowed from use_headless() and valid once SetUp has run; the fixture does not own it.
    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
};

// ---- Ends.

TEST_F(rearj_options_test, esc_as_the_first_key_gives_the_cancel_mark_alone) {
    key(keys::esc);
    EXPECT_EQ(rearj_options(), cancel);
}

// Row 1 adds no text of its own: it ends the menu, which is why most tests finish with pick(1).
TEST_F(rearj_options_test, execute_at_once_gives_the_run_mark_alone) {
    pick(1);
    EXPECT_EQ(rearj_options(), run);
}

// Leaving with Esc does not discard the choices; the caller learns of the cancel only from the
// last character.
TEST_F(rearj_options_test, esc_after_picks_keeps_them_before_the_cancel_mark) {
    pick(6);
    key(keys::esc);
    EXPECT_EQ(rearj_options(), " /d" + cancel);
}

// ---- Fixed rows: chosen twice, each appends its text twice.

struct fixed_case {
    // Counted from 1, the "Execute REARJ" row, in the order shown on the screen. That order is not
    // quite alphabetical: /x is row 15 and /v is row 16.
    int row;
    const char* text;
};

class fixed_rows : public rearj_options_test, public ::testing::WithParamInterface<fixed_case> {};

// A second choice neither switches the option off nor is dropped as a duplicate: row 6 twice gives
// " /d /d".
TEST_P(fixed_rows, append_their_text_once_per_choice) {
    const fixed_case c = GetParam();
    pick(c.row);
    pick(c.row);
    pick(1);
    EXPECT_EQ(rearj_options(), std::string(c.text) + c.text + run) << "row " << c.row;
}

// The rows missing here do more than append a text: 1 ends the menu, 4, 5, 8 and 15 ask for a
// value, and 13 opens the sub-menu.
INSTANTIATE_TEST_SUITE_P(every_fixed_row, fixed_rows,
                         ::testing::Values(fixed_case{2, " /a"}, fixed_case{3, " /a*"},
                                           fixed_case{6, " /d"}, fixed_case{7, " /f"},
                                           fixed_case{9, " /o"}, fixed_case{10, " /q"},
                                           fixed_case{11, " /r"}, fixed_case{12, " /s"},
                                           fixed_case{14, " /u"}, fixed_case{16, " /v"},
                                           fixed_case{17, " /z"}));

TEST_F(rearj_options_test, the_highlight_comes_back_to_the_row_chosen_last) {
    pick(11);
    key(keys::enter); // row 11 again, without moving
    pick(1);
    EXPECT_EQ(rearj_options(), " /r /r" + run);
}

// ---- The menu box.

TEST_F(rearj_options_test, the_menu_opens_at_two_two_with_every_row) {
    then([this] {
        // The two frame lines and 17 rows fill screen rows 2 to 20, so menu row n stands on screen
        // row n + 2. The texts are compared letter for letter.
        EXPECT_SCREEN({2, 2, 20, 46}, R"(
┌────────────── REARJ Options ──────────────┐
│  Execute REARJ without futher options     │
│ Archive within archive conversion   (/a)  │
│ *Any type include archive convert  (/a*)  │
│ Before extract, execute DOS command (/b)  │
│ Command executed on extracted file  (/c)  │
│ Delete original archive             (/d)  │
│ Fast convert of diskette archives   (/f)  │
│ Log file created                    (/l)  │
│ Overwrite target archive            (/o)  │
│ Query for each file converted       (/q)  │
│ Recurse through subdirectories      (/r)  │
│ Skip verification step              (/s)  │
│ Type to convert to (default = .ARJ) (/t)  │
│ Update with backup                  (/u)  │
│ Xclude file or wildname             (/x)  │
│ Virus check files while converting  (/v)  │
│ Z - simulate operation              (/z)  │
└───────────── Enter to select ─────────────┘
)");
        // Queued only after the comparison, so the menu is still open while it is read.
        pick(1);
    });
    EXPECT_EQ(rearj_options(), run);
}

// ---- Prompts.

struct prompt_case {
    int row;
    // The upper left corner of the prompt's frame. The typed text starts one row below and one
    // column to the right, and the hint stands two rows below.
    int box_row, box_column;
    const char* title;
    const char* hint;
    const char* text;
};

class prompt_rows : public rearj_options_test, public ::testing::WithParamInterface<prompt_case> {};

// 68 different characters, so a lost or overwritten one shows in the result. It holds no blank,
// since a command with blanks would come back in quotes.
const std::string long_answer =
    "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-_+=~";

// 67 characters are typed into a field of 64. The first 63 stay, and the last four land one after
// another in the final column, so the kept text ends in ".=".
TEST_P(prompt_rows, open_in_place_and_take_sixty_four_characters) {
    const prompt_case c = GetParam();
    const std::string typed = long_answer.substr(0, 67);
    pick(c.row);
    then([this, c, typed] {
        EXPECT_EQ(cell_char(c.box_row, c.box_column), 0xDA) << c.row;
        EXPECT_NE(row_text(c.box_row).find(c.title), std::string::npos) << c.title;
        // Rows 4 and 5 have no hint to look for; their plain lower frame is compared in a test of
        // its own.
        if (*c.hint != '\0') {
            EXPECT_NE(row_text(c.box_row + 2).find(c.hint), std::string::npos) << c.hint;
        }
        type(typed);
        pick(1);
    });
    // Typing on at the last column overwrites it.
    const std::string kept = typed.substr(0, 63) + typed.back();
    EXPECT_EQ(rearj_options(), c.text + kept + run) << "row " << c.row;
}

// The row is visited three times: "abc" is accepted, Esc leaves the second prompt, and Enter
// accepts the third with nothing in it. Only the first visit may add to the text.
TEST_P(prompt_rows, esc_or_an_empty_answer_appends_nothing) {
    const prompt_case c = GetParam();
    pick(c.row);
    type("abc");
    pick(c.row);
    key(keys::esc);
    pick(c.row);
    then([this, c] {
        // Esc left the buffer empty.
        EXPECT_EQ(row_text(c.box_row + 1, c.box_column + 1, c.box_column + 3), "   ");
        key(keys::enter);
        pick(1);
    });
    EXPECT_EQ(rearj_options(), std::string(c.text) + "abc" + run) << "row " << c.row;
}

const char* const command_title = " Command to execute? ";
const char* const log_title = " Enter log filename ";

// Rows 4 and 5 open the same box at the same place and differ only in the option they append.
INSTANTIATE_TEST_SUITE_P(every_prompt_row, prompt_rows,
                         ::testing::Values(prompt_case{4, 8, 7, command_title, "", " /b"},
                                           prompt_case{5, 8, 7, command_title, "", " /c"},
                                           prompt_case{8, 9, 5, log_title, " Enter when done ",
                                                       " /l"}));

TEST_F(rearj_options_test, the_command_prompt_box_has_no_hint) {
    pick(4);
    then([this] {
        EXPECT_SCREEN({8, 7, 10, 73}, R"(
┌────────────────────── Command to execute? ──────────────────────┐
│                                                                 │
└─────────────────────────────────────────────────────────────────┘
)");
        key(keys::esc);
        pick(1);
    });
    EXPECT_EQ(rearj_options(), run);
}

// An accepted command stays in the buffer and is offered again by the other row, so a bare Enter
// there is enough to give " /cSCANIT".
TEST_F(rearj_options_test, the_b_and_c_rows_share_one_command_buffer_and_not_the_log_one) {
    pick(4);
    type("SCANIT");
    pick(5);
    then([this] {
        EXPECT_EQ(row_text(9, 8, 15), "SCANIT  ") << "the command given for /b";
        key(keys::enter);
        pick(8);
    });
    then([this] {
        EXPECT_EQ(row_text(10, 6, 13), "        ") << "the log name is a buffer of its own";
        type("CONV.LOG");
        pick(1);
    });
    EXPECT_EQ(rearj_options(), " /bSCANIT /cSCANIT /lCONV.LOG" + run);
}

// The quotes keep the command one word; without them "-R" and "a+r" would be words of their own
// after " /cchmod".
TEST_F(rearj_options_test, a_command_with_blanks_stays_one_option) {
    pick(5);
    type("chmod -R a+r");
    pick(1);
    EXPECT_EQ(rearj_options(), " /c\"chmod -R a+r\"" + run);
}

TEST_F(rearj_options_test, tab_in_a_prompt_counts_as_esc) {
    pick(8);
    // push_text is used because type() would also send Enter and accept the name before Tab could
    // leave the prompt.
    screen_->push_text("x.log");
    key(keys::tab);
    pick(1);
    EXPECT_EQ(rearj_options(), run);
}

// ---- Exclusions.

TEST_F(rearj_options_test, exclusions_are_asked_again_on_an_empty_field_until_left_empty) {
    // Row 15 is picked once for several names, since the prompt reopens by itself after each
    // answer.
    pick(15);
    then([this] {
        EXPECT_EQ(cell_char(16, 10), 0xDA);
        EXPECT_NE(row_text(16).find(" Enter file to be excluded "), std::string::npos);
        EXPECT_NE(row_text(18).find(" Wildcards (?, *) okay "), std::string::npos);
        type("OLD.ZIP");
    });
    then([this] {
        EXPECT_EQ(row_text(17, 11, 23), std::string(13, ' ')) << "the prompt comes back empty";
        type("*.LZH");
    });
    then([this] {
        // Back in the menu, row 15 has to be picked again. Esc then closes the reopened prompt
        // without taking back "A.ARC", which was already accepted.
        key(keys::enter); // the empty field ends the entry
        pick(15);
        type("A.ARC");
        key(keys::esc); // so does Esc
        pick(1);
    });
    EXPECT_EQ(rearj_options(), " /xOLD.ZIP /x*.LZH /xA.ARC" + run);
}

// Fifteen characters are typed. "ABCDEFGH.ZIP" fills twelve cells, and X, Y and Z follow each
// other in the thirteenth, which leaves the Z.
TEST_F(rearj_options_test, an_exclusion_takes_thirteen_characters) {
    pick(15);
    type("ABCDEFGH.ZIPXYZ");
    // Ends the repeated prompt. Without it the keys of pick(1) would go into the next exclusion
    // field and not to the menu.
    key(keys::enter);
    pick(1);
    EXPECT_EQ(rearj_options(), " /xABCDEFGH.ZIPZ" + run);
}

// ---- The convert type sub-menu.

struct type_case {
    int row;
    const char* text;
};

class convert_types : public rearj_options_test, public ::testing::WithParamInterface<type_case> {};

TEST_P(convert_types, each_type_appends_its_suffix) {
    const type_case c = GetParam();
    // This pick opens the sub-menu, the next one chooses in it and closes it, and the last one is
    // read by the main menu again.
    pick(13);
    pick(c.row);
    pick(1);
    EXPECT_EQ(rearj_options(), c.text + run) << "row " << c.row;
}

INSTANTIATE_TEST_SUITE_P(every_type, convert_types,
                         ::testing::Values(type_case{1, " /tarj"}, type_case{2, " /tarc"},
                                           type_case{3, " /tdwc"}, type_case{4, " /thyp"},
                                           type_case{5, " /tlzh"}, type_case{6, " /tlzs"},
                                           type_case{7, " /tpak"}, type_case{8, " /tzip"},
                                           type_case{9, " /tzoo"}));

TEST_F(rearj_options_test, the_convert_type_menu_opens_over_the_menu_on_its_first_row) {
    pick(13);
    then([this] {
        EXPECT_SCREEN({14, 10, 24, 27}, R"(
┌─ Convert to: ──┐
│ ARJ            │
│ ARC            │
│ DWS            │
│ HYP            │
│ LZH            │
│ LZS            │
│ PAK            │
│ ZIP            │
│ ZOO            │
└─ Enter or Esc ─┘
)");
        // Plain keys are used because the starting row is what is tested. Two steps down from ARJ
        // reach DWS; had the sub-menu remembered that row, the last bare Enter would give " /tdwc"
        // a second time.
        key(keys::down);
        key(keys::down);
        key(keys::enter); // DWS
        key(keys::enter); // row 13 again: the highlight stayed there
        key(keys::enter); // the sub-menu starts on ARJ again
        pick(13);
        key(keys::esc); // Esc appends nothing
        pick(1);
    });
    EXPECT_EQ(rearj_options(), " /tdwc /tarj" + run);
}

// ---- The 127 characters.

TEST_F(rearj_options_test, the_text_grows_past_120_and_stops_at_127) {
    // The longest answer the prompt takes. With " /b" in front it uses 67 of the 127 characters.
    const std::string command = long_answer.substr(0, 64);
    pick(4);
    type(command); // 67 characters
    pick(5);
    // A switch that does not fit is left out whole, never cut: 67 + 67 = 134, so nothing of the /c
    // option is in the result.
    then([this] {
        key(keys::enter); // the same command for /c would make 134
    });
    then([this] {
        EXPECT_NE(row_text(13).find("The switch text is full: this switch is left out."),
                  std::string::npos);
        // The message waits for a key of its own, so one is given before the picks meant for the
        // menu.
        key(keys::space);
        // 67 + 20 * 3 = 127, which shows that a text reaching the limit exactly is still accepted.
        for (int i = 0; i < 20; ++i)
            pick(2); // " /a" twenty times: 127 exactly
        pick(17);    // " /z" would make 130
    });
    then([this] {
        EXPECT_NE(row_text(13).find("switch is left out"), std::string::npos);
        key(keys::space);
        pick(1);
    });
    std::string expected = " /b" + command;
    for (int i = 0; i < 20; ++i)
        expected += " /a";
    // Checks the test's own arithmetic, so that a changed command length fails here and not as a
    // puzzling mismatch below.
    ASSERT_EQ(expected.size(), 127u);
    // The end mark is not counted in the limit: the full text and its mark make 128 characters.
    EXPECT_EQ(rearj_options(), expected + run);
}

TEST_F(rearj_options_test, a_full_text_still_ends_with_esc) {
    // 42 * 3 = 126, and one more " /a" would no longer fit. Esc must still add its mark, which
    // gives the 127 characters expected below.
    for (int i = 0; i < 42; ++i)
        pick(2); // 126 characters
    key(keys::esc);
    const std::string text = rearj_options();
    EXPECT_EQ(text.size(), 127u);
    EXPECT_EQ(text.back(), cancel_mark);
}

// ---- The options for the Linux rearj.

struct linux_case {
    const char* menu_text;
    const char* linux_text;
};

// Needs neither the screen nor the fixture, because the conversion is called directly with a text
// and its result is compared.
class linux_switches : public ::testing::TestWithParam<linux_case> {};

TEST_P(linux_switches, begin_with_a_dash_and_keep_their_values) {
    const linux_case c = GetParam();
    EXPECT_EQ(rearj_switches_for_linux(c.menu_text), c.linux_text) << c.menu_text;
}

// A "/" becomes "-" only where a word begins, at the start of the text or after a blank or tab
// outside quotes. So " //a" changes its first slash alone, and " a/b" stays as it is.
INSTANTIATE_TEST_SUITE_P(
    table, linux_switches,
    ::testing::Values(linux_case{"", ""}, linux_case{" /a", " -a"}, linux_case{" /a*", " -a*"},
                      linux_case{" /tdwc", " -tdwc"}, linux_case{" /d /o /s /z", " -d -o -s -z"},
                      // The letter after the "/" is the option; the rest is its value.
                      linux_case{" /c/usr/bin/x", " -c/usr/bin/x"},
                      linux_case{" /l/var/log/conv.log", " -l/var/log/conv.log"},
                      linux_case{" /x/a/b/*.zip /r", " -x/a/b/*.zip -r"},
                      // A quoted value is one word, whatever it holds.
                      linux_case{" /b\"rm /tmp/x /y\" /d", " -b\"rm /tmp/x /y\" -d"},
                      linux_case{" /x\"my /old.zip\"", " -x\"my /old.zip\""},
                      // Words the tail splits off are REARJ's own words.
                      linux_case{" /becho \"a /b\" /q", " -becho \"a /b\" -q"},
                      linux_case{"\t/r\t/s", "\t-r\t-s"}, linux_case{"/a", "-a"},
                      linux_case{" //a", " -/a"}, linux_case{" a/b", " a/b"},
                      // The end marks pass through.
                      linux_case{" /v\x19", " -v\x19"}, linux_case{" /v\x18", " -v\x18"}));

} // namespace
