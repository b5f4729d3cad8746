// The switch menus of the commands other than Add on the headless screen: the
// text of every row, the prompts and their places, both forms of the
// exclusion, the boxes, the Extract family loop and the 127-character limit.
#include "compose/add_options.h"
#include "compose/command_options.h"
#include "compose/option_chain.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/colour_roles.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"

#include "archive_test_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using platform::cell_char;
using platform::row_text;
namespace fs = std::filesystem;

// The character that the Execute row puts at the end of a menu's text, held as a string so that
// the expected results can be built with +. Tests that call a menu directly expect it. Those that
// go through run_option_menu or extract_option_chain do not, because there it has been removed.
const std::string run(1, run_mark);
// What is left at the end when Esc abandons a menu. Unlike the run mark it survives
// run_option_menu and extract_option_chain, so a caller can tell a cancel from an Execute without
// switches, which gives an empty string.
const std::string cancel(1, cancel_mark);

// Registered while static objects are initialised, so its set-up runs before the first test.
// GoogleTest takes ownership of the environment and deletes it, so nothing here may delete the
// pointer.
const ::testing::Environment* const temp_env = ::testing::AddGlobalTestEnvironment(
    new kv_test::private_tmpdir("kv_cmd_switch_tmp_", platform::prepare_temp_dir));

// Pairs a menu with its name so that a failure in a parameterised test tells which menu it was.
struct named_menu {
    const char* name;
    // Calls through this pointer pass switch_menu_limit explicitly, since a function pointer
    // carries no default arguments. Direct calls such as extract_options_2() can leave the limit
    // out.
    switch_menu_fn menu;
};
const named_menu extract_1{"extract_options_1", extract_options_1};
const named_menu extract_2{"extract_options_2", extract_options_2};
const named_menu list{"list_options", list_options};
const named_menu join{"join_options", join_options};
const named_menu comment{"comment_options", comment_options};
const named_menu file_comment{"file_comment_options", file_comment_options};
const named_menu rename{"rename_options", rename_options};
const named_menu add_3{"add_options_3", add_options_3};

// Each test queues its keys and steps first and calls the menu last. The call then consumes the
// keys, and the queued steps look at the screen while the menu is open. A script has to end with a
// key that closes the menu, mostly pick(1), or the menu is left waiting for input.
class command_switch_menu_test : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = &platform::use_headless();
        // The state is global, so an archive name, a file list or a switch text set by an earlier
        // test would otherwise change the room left and the names offered here.
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        // A background other than blanks makes a cell that a box fails to paint show up in the
        // comparisons.
        fill_rect_char(1, 1, 25, 80, 0xB2);
        steps_.attach(*screen_);
        // Saved before the change of directory, because TearDown must leave the scratch directory
        // again. The tests run inside it so that the directory pick finds just the files they
        // create.
        old_dir_ = fs::current_path();
        fs::current_path(dir_);
        // Clears what an interrupted run may have left, so that an exclusion list read later comes
        // from this test.
        remove_temp_names();
    }
    void TearDown() override {
        // The queued steps capture the fixture, so they are detached while it still exists.
        steps_.detach();
        remove_temp_names();
        // Goes back before the scratch directory is removed, as some systems refuse to delete the
        // current directory of a process.
        fs::current_path(old_dir_);
        scratch_.remove();
    }
    // Queues the keys that choose row n and returns at once. Rows count from 1 and the first row
    // is at the top of the menu, so row n of a menu opened at 2,2 is on screen row n + 2.
    void pick(int n) { kv_test::pick_row(*screen_, n); }
    void type(const std::string& text) { kv_test::type_line(*screen_, text); }
    void key(key_code k) { screen_->push_key(k); }
    // Queues a step that runs once the keys pushed before it have been used. Keys pushed inside
    // the step go to the menu or prompt that is open at that moment, so the order of then and pick
    // calls is the order of the dialogue.
    void then(std::function<void()> step) { steps_.then(std::move(step)); }

    // An archive holding the names, named in archive_name.
    void make_archive(const std::vector<std::string>& names) {
        // The stream is a temporary, closed at the end of the next statement, so the whole archive
        // is on disk before a menu can open it.
        const std::string path = dir_ + "/TEST.ARJ";
        std::ofstream(path, std::ios::binary) << arj_bytes::archive(names);
        field_set(session_state.archive_name, path.c_str());
    }
    // Gives the text of the exclusion list file, or "(none)" if it cannot be read. That keeps a
    // list that was not written apart from one that was written empty.
    static std::string exclusion_list() {
        std::string text;
        if (!platform::read_whole_file(exclude_list_path(), text, 100000)) return "(none)";
        return text;
    }

    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
    // Must stay declared before dir_, whose initialiser calls path() on it. Members are
    // initialised in the order of declaration.
    kv_test::scratch_dir scratch_{"kv_cmd_switch_"};
    std::string dir_ = scratch_.path();
    fs::path old_dir_;
};

// ---- Fixed rows: chosen twice, each appends its text twice.

struct fixed_case {
    // One row that appends a constant text without asking anything. The row counts from 1 and
    // includes the Execute row, and in the Extract menus also the More options row, so the first
    // switch is row 2 or row 3.
    named_menu menu;
    int row;
    const char* text;
};

class fixed_rows : public command_switch_menu_test,
                   public ::testing::WithParamInterface<fixed_case> {};

// Choosing the row twice shows that the menu stays open after a choice and that a row adds to the
// text instead of toggling. Row 3 of extract_options_1 gives " -+ -+" followed by the run mark.
TEST_P(fixed_rows, append_their_text_once_per_choice) {
    const fixed_case c = GetParam();
    pick(c.row);
    pick(c.row);
    pick(1);
    EXPECT_EQ(c.menu.menu(switch_menu_limit), std::string(c.text) + c.text + run)
        << c.menu.name << " row " << c.row;
}

// The text is not always the one shown in the box: row 5 of extract_options_1 displays -q and
// appends " -q+". Rows that open a prompt or a further menu are left out here and have their own
// tests below. A row added to a menu shifts the numbers after it, here and in the other tables.
INSTANTIATE_TEST_SUITE_P(
    every_menu, fixed_rows,
    ::testing::Values(
        fixed_case{extract_1, 3, " -+"}, fixed_case{extract_1, 5, " -q+"},
        fixed_case{extract_1, 7, " -i"}, fixed_case{extract_1, 8, " -i1"},
        fixed_case{extract_1, 11, " -p"}, fixed_case{extract_1, 12, " -p1"},
        fixed_case{extract_1, 13, " -r+"}, fixed_case{extract_1, 15, " -s"},
        fixed_case{extract_1, 16, " -s1"}, fixed_case{extract_1, 17, " -s2"},
        fixed_case{extract_1, 18, " -jl+"},
        // Extract's -f, -n, -u and -jv+ differ from the rows of the Add family.
        fixed_case{extract_2, 3, " -f"}, fixed_case{extract_2, 5, " -n"},
        fixed_case{extract_2, 6, " -u"}, fixed_case{extract_2, 8, " -ja+"},
        fixed_case{extract_2, 9, " -jf"}, fixed_case{extract_2, 10, " -jf1"},
        fixed_case{extract_2, 11, " -jr+"}, fixed_case{extract_2, 12, " -ju+"},
        fixed_case{extract_2, 13, " -jv+"}, fixed_case{add_3, 16, " -jv"},
        fixed_case{extract_2, 14, " -y+"}, fixed_case{extract_2, 17, " --"},
        fixed_case{list, 2, " -+"}, fixed_case{list, 4, " -jp+"}, fixed_case{list, 6, " -i"},
        fixed_case{list, 7, " -i1"}, fixed_case{list, 11, " -p+"}, fixed_case{list, 12, " -s+"},
        fixed_case{list, 13, " -ja+"}, fixed_case{list, 14, " -jl+"}, fixed_case{list, 15, " -ju+"},
        fixed_case{join, 2, " -+"}, fixed_case{join, 3, " -d"}, fixed_case{join, 4, " -y"},
        fixed_case{join, 6, " -b"}, fixed_case{join, 7, " -b1"}, fixed_case{join, 8, " -b2"},
        fixed_case{join, 9, " -e"}, fixed_case{join, 10, " -k"}, fixed_case{join, 11, " -p"},
        fixed_case{join, 12, " -r"}, fixed_case{join, 14, " -ja"}, fixed_case{join, 15, " -je"},
        fixed_case{join, 16, " -jk"}, fixed_case{comment, 2, " -+"}, fixed_case{comment, 3, " -k"},
        fixed_case{comment, 4, " -r"}, fixed_case{comment, 5, " -s"},
        fixed_case{comment, 6, " -s1"}, fixed_case{file_comment, 2, " -+"},
        fixed_case{file_comment, 3, " -k"}, fixed_case{file_comment, 4, " -r"},
        fixed_case{file_comment, 5, " -s"}, fixed_case{file_comment, 6, " -s1"},
        fixed_case{rename, 2, " -+"}, fixed_case{rename, 3, " -k"}, fixed_case{rename, 6, " -r"},
        fixed_case{rename, 7, " -s"}, fixed_case{rename, 8, " -s1"}));

// ---- Boxes.

struct box_case {
    named_menu menu;
    // The screen row of the bottom border. The box starts on row 2, so this is the number of menu
    // rows plus 3: the 19 rows of extract_options_1 end at 22 and the 6 of comment_options at 9.
    int bottom;
    const char* golden;
};

// Pictures of the boxes as they stand when opened, each 40 columns wide. Adding or removing a row
// means changing both the picture and its bottom.
const box_case boxes[] = {
    {extract_1, 22, R"(
┌───────────── Options 1 ──────────────┐
│  Execute ARJ without further options │
│  More options                        │
│ Don't use ARJ_SW variable   (-+)     │
│ Disk-space check prior     (-jd)     │
│ Query on each file          (-q)     │
│ Garble with password        (-g)     │
│ Indicator deleted           (-i)     │
│ Use bar-graph indicator    (-i1)     │
│ Only files after...         (-o)     │
│ Only files before...       (-ob)     │
│ Path matching               (-p)     │
│ Extract only path specified(-p1)     │
│ Recurse subdirectories      (-r)     │
│ Xclude files                (-x)     │
│ Set ARJ time - newest file  (-s)     │
│ Keep old ARJ file time     (-s1)     │
│ Same as -s for modifiers   (-s2)     │
│ Display only filespecs     (-jl)     │
│ Change ext. file name      (-jw)     │
└────────── Enter to select ───────────┘
)"},
    {extract_2, 20, R"(
┌───────────── Options 2 ──────────────┐
│  Execute ARJ without further options │
│  More options                        │
│ Freshen existing files      (-f)     │
│ List files to file          (-l)     │
│ New files only              (-n)     │
│ Update - new and newer      (-u)     │
│ Extract ARJ comment to file (-z)     │
│ Show ANSI comments         (-ja)     │
│ Use full path extraction   (-jf)     │
│ Full path ext. w/o drive  (-jf1)     │
│ Recover broken files       (-jr)     │
│ Translate UNIX paths       (-ju)     │
│ Verbose display            (-jv)     │
│ Yes to queries              (-y)     │
│ Yes to SELECTED queries   (-jy*)     │
│ Extract volume label       (-$?)     │
│ Disable switch character    (--)     │
└────────── Enter to select ───────────┘
)"},
    {list, 18, R"(
┌────────────── Options ───────────────┐
│  Execute ARJ without further options │
│ Don't use ARJ_SW variable   (-+)     │
│ Xclude files                (-x)     │
│ Pause when screen full     (-jp)     │
│ Garble with password        (-g)     │
│ Indicator deleted           (-i)     │
│ Use bar-graph indicator    (-i1)     │
│ List files to file          (-l)     │
│ Only files after...         (-o)     │
│ Only files before...       (-ob)     │
│ Path matching               (-p)     │
│ Set ARJ time - newest file  (-s)     │
│ Show ANSI comments         (-ja)     │
│ Display only filespecs     (-jl)     │
│ Translate UNIX paths       (-ju)     │
└────────── Enter to select ───────────┘
)"},
    {join, 19, R"(
┌────────────── Options ───────────────┐
│  Execute ARJ without further options │
│ Don't use ARJ_SW variable   (-+)     │
│ Delete added archive        (-d)     │
│ Yes to queries              (-y)     │
│ Supply archive comment file (-z)     │
│ Backup changed files        (-b)     │
│ Backup and reset archive   (-b1)     │
│ Reset archive only         (-b2)     │
│ Exclude paths from names    (-e)     │
│ Keep ARJ file backup        (-k)     │
│ Path matching               (-p)     │
│ Recurse subdirectories      (-r)     │
│ Xclude archives             (-x)     │
│ Show ANSI comments         (-ja)     │
│ Make full power SFX        (-je)     │
│ Keep temp archive on error (-jk)     │
└────────── Enter to select ───────────┘
)"},
    {comment, 9, R"(
┌────────────── Options ───────────────┐
│  Execute ARJ without further options │
│ Don't use ARJ_SW variable   (-+)     │
│ Keep ARJ file backup        (-k)     │
│ Recurse subdirectories      (-r)     │
│ Set ARJ time - newest file  (-s)     │
│ Keep old ARJ file time     (-s1)     │
└────────── Enter to select ───────────┘
)"},
    {file_comment, 10, R"(
┌────────────── Options ───────────────┐
│  Execute ARJ without further options │
│ Don't use ARJ_SW variable   (-+)     │
│ Keep ARJ file backup        (-k)     │
│ Recurse subdirectories      (-r)     │
│ Set ARJ time - newest file  (-s)     │
│ Keep old ARJ file time     (-s1)     │
│ Xclude files from comment   (-x)     │
└────────── Enter to select ───────────┘
)"},
    {rename, 13, R"(
┌────────────── Options ───────────────┐
│  Execute ARJ without further options │
│ Don't use ARJ_SW variable   (-+)     │
│ Keep ARJ file backup        (-k)     │
│ Only files after...         (-o)     │
│ Only files before...       (-ob)     │
│ Recurse subdirectories      (-r)     │
│ Set ARJ time - newest file  (-s)     │
│ Keep old ARJ file time     (-s1)     │
│ Xclude files from command   (-x)     │
│ Add ARJ comment (file)      (-z)     │
└────────── Enter to select ───────────┘
)"},
};

// Compares the characters of each whole box, then the colour roles of its top border and of its
// first two rows.
TEST_F(command_switch_menu_test, each_menu_opens_at_two_two_on_its_first_row) {
    // The border b with the title t in it, the bar B over row 1 with its
    // letter column H, that column l on the other rows, their text n, the shadow s.
    const std::string bar_rows =
        "\nbHH" + std::string(36, 'B') + "bss\n" + "bll" + std::string(36, 'n') + "bss\n";
    for (const box_case& b : boxes) {
        // The box entry is copied into the step, while bar_rows is captured by reference. That
        // holds because the step runs during the menu call at the end of the same pass, with
        // bar_rows still alive.
        then([this, b, &bar_rows] {
            EXPECT_SCREEN({2, 2, b.bottom, 41}, b.golden) << b.menu.name;
            // The top row: the title wherever it is not the outline.
            std::string top_row;
            for (int c = 2; c <= 41; ++c) {
                const std::uint8_t ch = platform::cell_char(2, c);
                // 0xDA, 0xC4 and 0xBF are the corners and the horizontal line of the top border in
                // the PC character set. Deriving the legend from the screen lets one test serve
                // titles of different lengths. The blanks around a title count as title.
                top_row += ch == 0xDA || ch == 0xC4 || ch == 0xBF ? 'b' : 't';
            }
            EXPECT_SCREEN_ROLES({2, 2, 2, 41}, kv_test::role::legend, top_row) << b.menu.name;
            EXPECT_SCREEN_ROLES({3, 2, 4, 43}, kv_test::role::legend, bar_rows) << b.menu.name;
            // Closes the menu from inside the step, after the checks. Queued outside, it would
            // depend on where the step stands in the queue.
            pick(1);
        });
        EXPECT_EQ(b.menu.menu(switch_menu_limit), run) << b.menu.name;
    }
}

// ---- Ends.

class single_menus : public command_switch_menu_test,
                     public ::testing::WithParamInterface<named_menu> {};

// Esc as the first key gives the cancel mark alone, and run_option_menu passes it on.
TEST_P(single_menus, esc_first_abandons_the_command) {
    key(keys::esc);
    EXPECT_EQ(run_option_menu(GetParam().menu), cancel) << GetParam().name;
}

// The menus listed below have no More options row, so their row 2 already is a switch, the same "
// -+" in each of them.
TEST_P(single_menus, row_two_is_a_switch_and_execute_ends_with_the_mark_removed) {
    pick(2);
    pick(1);
    EXPECT_EQ(run_option_menu(GetParam().menu), " -+") << GetParam().name;
}

// The last argument names each test after its menu instead of by an index. GoogleTest accepts only
// letters, digits and underscores there and wants the names to be unique, which the name field
// must keep to.
INSTANTIATE_TEST_SUITE_P(every_single_menu, single_menus,
                         ::testing::Values(list, join, comment, file_comment, rename),
                         [](const auto& p) { return std::string(p.param.name); });

// More options leads from the first menu to the second and from the second back to the first. The
// same row means different things on the way: row 3 is " -+" in Options 1 and " -f" in Options 2.
// The texts of the three visits are joined in order with no mark between them.
TEST_F(command_switch_menu_test, the_extract_family_runs_one_two_one) {
    pick(3); // " -+"
    pick(2); // More options
    then([this] {
        EXPECT_NE(row_text(2).find(" Options 2 "), std::string::npos);
        pick(3); // " -f"
        pick(2);
    });
    then([this] {
        EXPECT_NE(row_text(2).find(" Options 1 "), std::string::npos);
        // Menu row 4 on screen row 6, which shows that the rows of Options 1 are really back and
        // not just its title.
        EXPECT_NE(row_text(6).find("Disk-space check prior"), std::string::npos);
        pick(5); // " -q+"
        pick(1);
    });
    EXPECT_EQ(extract_option_chain(), " -+ -f -q+");
}

// Esc in the second menu abandons the chain as well. The switches gathered in both menus stay in
// front of the mark, so a caller has to look for the mark and cannot take any text as leave to
// run.
TEST_F(command_switch_menu_test, esc_in_extract_options_2_keeps_the_cancel_mark) {
    pick(13);
    pick(2);
    pick(12);
    key(keys::esc);
    EXPECT_EQ(extract_option_chain(), " -r+ -ju+" + cancel);
}

TEST_F(command_switch_menu_test, execute_at_once_runs_the_extract_family_without_switches) {
    pick(1);
    EXPECT_EQ(extract_option_chain(), "");
}

// ---- Prompts.

struct prompt_case {
    named_menu menu;
    int row;
    // The top left corner of the prompt's box. The field is on the row below it, starting one
    // column to the right, and the hint is in the border two rows below.
    int box_row, box_column;
    // The number of characters the field takes. It belongs to the menu as well as to the switch:
    // -o takes 9 in extract_options_1 and list_options and 13 in rename_options.
    std::size_t length;
    const char* title;
    const char* hint;
    const char* text;
};

class prompt_rows : public command_switch_menu_test,
                    public ::testing::WithParamInterface<prompt_case> {};

// Holds 68 different characters, enough for the longest field of 64 plus the 3 typed beyond its
// end. As no character repeats, the last one kept tells which key ended up there. A field longer
// than 65 would need a longer text.
const std::string long_answer =
    "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-_+=~";

// Types three characters more than fit and checks which remain.
TEST_P(prompt_rows, open_in_place_and_take_as_many_characters_as_their_field) {
    const prompt_case c = GetParam();
    const std::string typed = long_answer.substr(0, c.length + 3);
    pick(c.row);
    then([this, c, typed] {
        EXPECT_EQ(cell_char(c.box_row, c.box_column), 0xDA) << c.menu.name << " " << c.row;
        EXPECT_NE(row_text(c.box_row).find(c.title), std::string::npos) << c.title;
        EXPECT_NE(row_text(c.box_row + 2).find(c.hint), std::string::npos) << c.hint;
        type(typed);
        pick(1);
    });
    // Typing on at the last column overwrites it.
    const std::string kept = typed.substr(0, c.length - 1) + typed.back();
    EXPECT_EQ(c.menu.menu(switch_menu_limit), c.text + kept + run) << c.menu.name << " " << c.row;
}

// Visits the row three times: "abc" is accepted, Esc refuses, and Enter is pressed on an empty
// field. One switch comes out. The date rows take "abc" too, so the prompt does not check that an
// answer is a date.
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
    EXPECT_EQ(c.menu.menu(switch_menu_limit), std::string(c.text) + "abc" + run)
        << c.menu.name << " " << c.row;
}

const char* const size_title = " Size to check for ";
const char* const size_hint = " \"K\" is okay ";
const char* const new_name_title = " Enter new name ";
const char* const date_title = " Enter date/time ";
const char* const date_hint = " YYMMDDHHMMSS ";
const char* const list_title = " Enter list filename ";
const char* const comment_title = " Path & filename of header comment file ";
const char* const when_done = " Enter when done ";

// Title, hint and place are given per menu because the same switch opens its prompt elsewhere in
// another menu: -o starts on row 9 in extract_options_1 and on row 12 in list_options.
INSTANTIATE_TEST_SUITE_P(
    every_menu, prompt_rows,
    ::testing::Values(prompt_case{extract_1, 4, 8, 10, 12, size_title, size_hint, " -jd"},
                      prompt_case{extract_1, 9, 9, 10, 9, date_title, date_hint, " -o"},
                      prompt_case{extract_1, 10, 10, 10, 9, date_title, date_hint, " -ob"},
                      prompt_case{extract_1, 19, 10, 10, 13, new_name_title, when_done, " -jw"},
                      prompt_case{extract_2, 4, 10, 7, 64, list_title, when_done, " -l"},
                      prompt_case{extract_2, 7, 10, 7, 64, comment_title, "", " -z"},
                      prompt_case{list, 8, 10, 7, 64, list_title, when_done, " -l"},
                      prompt_case{list, 9, 12, 10, 9, date_title, date_hint, " -o"},
                      prompt_case{list, 10, 13, 10, 9, date_title, date_hint, " -ob"},
                      prompt_case{join, 5, 10, 7, 64, comment_title, "", " -z"},
                      prompt_case{rename, 4, 12, 10, 13, date_title, date_hint, " -o"},
                      prompt_case{rename, 5, 13, 10, 13, date_title, date_hint, " -ob"},
                      prompt_case{rename, 10, 10, 7, 64, comment_title, "", " -z"}));

// The rows of -o and -ob in one menu.
struct date_pair {
    named_menu menu;
    int after, before;
};

class date_rows : public command_switch_menu_test,
                  public ::testing::WithParamInterface<date_pair> {};

// An answer accepted for -o is offered again for -ob, so Enter alone repeats it.
TEST_P(date_rows, share_one_buffer) {
    const date_pair c = GetParam();
    pick(c.after);
    type("990101");
    pick(c.before);
    key(keys::enter); // shows 990101 already
    pick(1);
    EXPECT_EQ(c.menu.menu(switch_menu_limit), " -o990101 -ob990101" + run) << c.menu.name;
}

INSTANTIATE_TEST_SUITE_P(every_menu, date_rows,
                         ::testing::Values(date_pair{extract_1, 9, 10}, date_pair{list, 9, 10},
                                           date_pair{rename, 4, 5}));

struct password_case {
    named_menu menu;
    int row;
};

class password_rows : public command_switch_menu_test,
                      public ::testing::WithParamInterface<password_case> {};

// Enter after typing gives " -gsecret". On the second visit Esc still appends " -g?", where Esc in
// the other prompts appends nothing. The -g switch is thus added in either case.
TEST_P(password_rows, are_masked_and_ask_arj_to_prompt_when_left_empty) {
    const password_case c = GetParam();
    pick(c.row);
    // Pushed without an Enter, so that the prompt is still open when the step looks at the masked
    // field.
    screen_->push_text("secret");
    then([this, c] {
        EXPECT_NE(row_text(8).find(" Enter password "), std::string::npos);
        // Six stars for the six letters, then seven blanks up to the end of the 13 cells. The
        // letters themselves must not be on the screen.
        EXPECT_EQ(row_text(9, 11, 23), "******       ");
        key(keys::enter);
        pick(c.row);
        key(keys::esc);
        pick(1);
    });
    EXPECT_EQ(c.menu.menu(switch_menu_limit), " -gsecret -g?" + run) << c.menu.name;
}

INSTANTIATE_TEST_SUITE_P(every_menu, password_rows,
                         ::testing::Values(password_case{extract_1, 6}, password_case{list, 5}));

// Row 15 opens a menu of queries, whose third row supplies the c of " -jyc". Row 16 opens a list
// of drives in which row 2 is D: and row 4 is F:. The second visit adds nothing, as F: is past the
// last logical drive.
TEST_F(command_switch_menu_test, extract_options_2_takes_queries_and_a_volume_label) {
    pick(15);
    pick(3); // Create directory query
    // Closes the queries. The menu of Options 2 stays open behind them and takes the pick of row
    // 16.
    pick(1);
    pick(16);
    then([this] {
        EXPECT_EQ(cell_char(15, 10), 0xDA);
        EXPECT_NE(row_text(15).find(" Select "), std::string::npos);
        pick(2); // D:
        pick(16);
        pick(4); // F: beyond the three logical drives
        pick(1);
    });
    EXPECT_EQ(extract_options_2(), " -jyc -$D:" + run);
}

// ---- Typed exclusions.

struct typed_exclusion_case {
    named_menu menu;
    int row;
    int sub_row, sub_column; // 0: no exclude_menu
    int prompt_row, prompt_column;
    // True if the prompt is empty again after each accepted name, false if it still shows that
    // name. It also decides which key ends the entry.
    bool fresh;
};

class typed_exclusions : public command_switch_menu_test,
                         public ::testing::WithParamInterface<typed_exclusion_case> {};

// One choice of the row takes several names, and each becomes a switch of its own. The prompt
// reopens until it is left.
TEST_P(typed_exclusions, append_one_switch_per_name) {
    const typed_exclusion_case c = GetParam();
    pick(c.row);
    // list_options has no menu in between and goes straight to the prompt. In the others, row 2 of
    // the small menu is Manual entry, two rows below its top border.
    if (c.sub_row != 0) {
        then([this, c] {
            EXPECT_EQ(cell_char(c.sub_row, c.sub_column), 0xDA) << c.menu.name;
            EXPECT_NE(row_text(c.sub_row).find(" Select "), std::string::npos);
            EXPECT_NE(row_text(c.sub_row + 2).find("Manual entry"), std::string::npos);
            pick(2);
        });
    }
    then([this, c] {
        EXPECT_EQ(cell_char(c.prompt_row, c.prompt_column), 0xDA) << c.menu.name;
        EXPECT_NE(row_text(c.prompt_row).find(" Enter file to be excluded "), std::string::npos);
        type("*.BAK");
    });
    then([this, c] {
        // The prompt comes back empty, or showing the name just accepted.
        EXPECT_EQ(row_text(c.prompt_row + 1, c.prompt_column + 1, c.prompt_column + 13),
                  c.fresh ? "             " : "*.BAK        ")
            << c.menu.name;
        type("A.TXT");
    });
    then([this, c] {
        // Where the last name is still shown, Enter would accept A.TXT once more, so Esc has to
        // end the entry. With an empty field Enter is enough.
        key(c.fresh ? keys::enter : keys::esc); // Enter on the empty field, or Esc
        pick(1);
    });
    EXPECT_EQ(c.menu.menu(switch_menu_limit), " -x*.BAK -xA.TXT" + run) << c.menu.name;
}

INSTANTIATE_TEST_SUITE_P(
    every_menu, typed_exclusions,
    ::testing::Values(typed_exclusion_case{extract_1, 14, 15, 10, 15, 10, false},
                      typed_exclusion_case{list, 3, 0, 0, 11, 10, false},
                      typed_exclusion_case{join, 13, 19, 10, 14, 10, true},
                      typed_exclusion_case{file_comment, 7, 13, 10, 15, 10, true},
                      typed_exclusion_case{rename, 9, 13, 10, 15, 10, true}));

// Esc closes the small menu and returns to the options, where Execute still works. It does not
// cancel the command.
TEST_F(command_switch_menu_test, esc_on_the_exclude_menu_appends_nothing) {
    pick(14);
    key(keys::esc);
    pick(1);
    EXPECT_EQ(extract_options_1(), run);
}

// ---- Exclusions picked on the screen.

TEST_F(command_switch_menu_test, join_picks_archives_to_exclude_from_the_directory) {
    for (const char* name : {"A.ARJ", "B.ARJ", "c.txt"})
        std::ofstream(dir_ + "/" + name) << name;
    pick(13);
    pick(1);          // Pick screen, on "*.ARJ": c.txt is not shown
    key(keys::end);   // B.ARJ
    key(keys::space); // mark it
    key(keys::enter);
    pick(1);
    // Picked names go into a list file and the switch refers to it with an exclamation mark,
    // unlike typed names, which are put in the text one by one.
    EXPECT_EQ(join_options(), " -x!" + exclude_list_path() + run);
    // Built from current_path instead of dir_, since the two can be spelled differently when the
    // temporary directory is reached through a symbolic link. A.ARJ was not marked and must not be
    // in the list.
    EXPECT_EQ(exclusion_list(), (fs::current_path() / "B.ARJ").string() + "\n");
}

struct archive_exclusion_case {
    named_menu menu;
    int row;
};

class archive_exclusions : public command_switch_menu_test,
                           public ::testing::WithParamInterface<archive_exclusion_case> {};

// The file list chosen for the command is set beforehand and must come through the pick unchanged,
// although names are being picked from the same archive. D.TXT is in both, which shows that
// excluding a name does not drop it from the command's own list.
TEST_P(archive_exclusions, marked_names_go_to_the_exclusion_list) {
    const archive_exclusion_case c = GetParam();
    make_archive({"A.TXT", "SUB/B.TXT", "D.TXT"});
    field_set(session_state.file_list, "A.TXT D.TXT");
    pick(c.row);
    pick(1);          // Pick screen: SUB <DIR>, A.TXT, D.TXT
    key(keys::end);   // D.TXT
    key(keys::space); // mark it
    key(keys::enter);
    pick(1);
    EXPECT_EQ(c.menu.menu(switch_menu_limit), " -x!" + exclude_list_path() + run) << c.menu.name;
    EXPECT_EQ(exclusion_list(), "D.TXT\n");
    EXPECT_STREQ(session_state.file_list, "A.TXT D.TXT");
}

INSTANTIATE_TEST_SUITE_P(every_menu, archive_exclusions,
                         ::testing::Values(archive_exclusion_case{extract_1, 14},
                                           archive_exclusion_case{file_comment, 7},
                                           archive_exclusion_case{rename, 9}));

// Enter on an unmarked file takes that file, while Enter on a directory opens it. The name is
// written with its path inside the archive, SUB/B.TXT, although the screen shows B.TXT there.
TEST_F(command_switch_menu_test, enter_on_an_unmarked_name_excludes_it_and_keeps_the_files) {
    make_archive({"A.TXT", "SUB/B.TXT", "D.TXT"});
    field_set(session_state.file_list, "SUB/*");
    pick(14);
    pick(1);
    key(keys::home);
    key(keys::enter); // into SUB: ARJ ROOT <DIR>, B.TXT
    key(keys::end);
    key(keys::enter); // B.TXT, unmarked
    pick(1);
    EXPECT_EQ(extract_options_1(), " -x!" + exclude_list_path() + run);
    EXPECT_EQ(exclusion_list(), "SUB/B.TXT\n");
    EXPECT_STREQ(session_state.file_list, "SUB/*") << "the command's own files stay";
}

TEST_F(command_switch_menu_test, an_archive_pick_left_with_esc_or_not_opened_appends_nothing) {
    make_archive({"A.TXT"});
    pick(7);
    pick(1);
    key(keys::esc);
    // The archive name changes in a step, so the first visit still opens the real archive and the
    // second finds none. Both leave the menu open and write no list.
    then([this] {
        field_set(session_state.archive_name, (dir_ + "/NONE.ARJ").c_str());
        pick(7);
        pick(1);
        key(keys::enter); // the box that tells the archive did not open
        pick(1);
    });
    EXPECT_EQ(file_comment_options(), run);
    EXPECT_EQ(exclusion_list(), "(none)");
}

// Failing to write the list ends the menu by itself with the cancel mark, so no pick(1) follows
// the two Enter keys.
TEST_F(command_switch_menu_test, an_unmarked_name_that_cannot_be_listed_cancels_the_command) {
    make_archive({"A.TXT"});
    field_set(session_state.file_list, "*.TXT");
    // A directory with the name of the list makes the write fail. If it cannot be made, the rest
    // would test nothing, so the test stops here.
    ASSERT_TRUE(platform::make_directory(exclude_list_path())); // in the way of the list
    pick(9);
    pick(1);
    key(keys::enter); // A.TXT
    key(keys::enter); // the failure box
    const std::string text = rename_options();
    // Removed before the checks, so that the path is free again for the tests that follow.
    platform::remove_directory(exclude_list_path());
    EXPECT_EQ(text, cancel) << "no command runs without its exclusions";
    EXPECT_STREQ(session_state.file_list, "*.TXT");
}

// ---- The 127 characters of switch_text.

TEST_F(command_switch_menu_test, the_room_left_holds_through_the_extract_family) {
    field_set(session_state.switch_text, std::string(121, 'x').c_str()); // room for 6
    pick(5);                                                             // " -q+" fits
    pick(3);                                                             // " -+" would not
    then([this] {
        EXPECT_NE(row_text(13).find("The switch text is full: this switch is left out."),
                  std::string::npos);
        // Any further row has to wait until the notice is closed. The menu is then open again with
        // its text as it was.
        key(keys::space);
        pick(2);
        pick(3); // " -f" would not fit either
    });
    then([this] {
        EXPECT_NE(row_text(13).find("switch is left out"), std::string::npos);
        key(keys::space);
        pick(1);
    });
    EXPECT_EQ(extract_option_chain(), " -q+");
}

// Two characters of room against the three of " -+". Execute still ends the menu normally, with an
// empty result in place of a cancel.
TEST_F(command_switch_menu_test, a_single_menu_refuses_what_switch_text_cannot_take) {
    field_set(session_state.switch_text, std::string(125, 'x').c_str()); // room for 2
    pick(2);
    key(keys::space); // the notice
    pick(1);
    EXPECT_EQ(run_option_menu(list_options), "");
}

// No room is left at all, yet the mark comes back, so it is not counted against the limit. Losing
// it would turn a cancel into an Execute without switches.
TEST_F(command_switch_menu_test, a_cancel_keeps_its_mark_when_switch_text_is_full) {
    field_set(session_state.switch_text, std::string(127, 'x').c_str());
    key(keys::esc);
    EXPECT_EQ(run_option_menu(join_options), cancel);
}

} // namespace
