// The directory browser on the headless screen: its cells, its keys and the
// list files it writes, in scratch directories of the test's own.
#include "select/browser_listing.h"
#include "select/dir_browser.h"

#include "platform/files/files.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/colour_roles.h"
#include "tests/support/files.h"
#include "tests/support/headless_steps.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"
#include "ui_test_support.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using platform::cell_attr;
using platform::cell_char;
using platform::row_text;

namespace {

// Drives dir_browser() on a headless terminal and checks the screen cells, the returned string and
// the list files. A test builds a directory tree, queues phases with then() and then_keys(), and
// then calls run(), which stays in the browser until a key ends it. A phase runs when the browser
// waits for a key: it checks the screen as it stands and pushes the keys for the next step, so
// phases must be queued in the order of the screens. The current directory, the temporary list
// names and session_state belong to the whole process, so the fixture sets them up for each test.
constexpr std::uint8_t row_attr = kv_test::role::menu_text;
constexpr std::uint8_t highlight_attr = kv_test::role::menu_bar;
// The byte a marked row carries after its name. A name holding the same byte shows it as "?" in
// the first-frame test, so in a row it tells of a mark.
const std::string mark(1, '\x1B');

using kv_test::read_file;
using kv_test::write_file;

// The list files go to a private directory under a TMPDIR of the test's own,
// fixed before the first temporary name is asked for.
const auto* const tmpdir_environment =
    ::testing::AddGlobalTestEnvironment(new kv_test::private_tmpdir("kvbrtmp"));

// The row of the list box for a visible row r (0 to 20), columns 3 to 22.
std::string list_row(int r) {
    // Here r is the place in the box, not in the listing: 0 is screen row 3 and 20 is screen row
    // 23, whatever entry is scrolled there.
    return row_text(3 + r, 3, 22);
}

std::string padded(std::string text) {
    // resize() adds blanks to a short text but cuts one longer than 20, so a longer expected text
    // would lose its end unnoticed. It counts bytes, so it does not suit names with multi-byte
    // letters.
    text.resize(20, ' ');
    return text;
}

// The directory text as its box row shows it, 51 columns.
std::string box_text(std::string text) {
    // Columns 27 to 77 make 51 cells. With the blanks included, remains of a longer path drawn
    // earlier fail the comparison.
    text.resize(51, ' ');
    return text;
}

// Fixture that makes a scratch directory the current one and feeds the browser from a script of
// phases. Members are built in the order written, so scratch must stay above dir, which takes its
// path.
class browser_test : public ui_screen {
  protected:
    kv_test::scratch_dir scratch{"kvbr"};
    std::string dir = scratch.path();
    std::string start_dir;
    kv_test::headless_steps script;

    void SetUp() override {
        ui_screen::SetUp();
        // Read before the change below, since TearDown() has to return there before the scratch
        // directory is deleted.
        start_dir = platform::current_directory();
        ASSERT_TRUE(platform::change_directory(dir));
        // A list left by an earlier test would upset the checks that no list file exists.
        remove_temp_names();
        // The drive list test counts on this value: with 3, its box shows C on the first row and F
        // on the fourth.
        session_state.drive_count = 3;
        // Each time the browser waits for a key, the next phase looks at the
        // screen and scripts the keys that follow.
        script.attach(*term);
    }
    void TearDown() override {
        // The script lets go of the terminal and the process leaves the scratch directory before
        // that directory is removed and the base is torn down.
        script.detach();
        platform::change_directory(start_dir);
        remove_temp_names();
        ASSERT_TRUE(scratch.remove());
        ui_screen::TearDown();
    }

    // The path is absolute, so it stays right after the browser has changed the current directory.
    std::string at(const std::string& name) const { return dir + "/" + name; }

    void then(std::function<void()> phase) { script.then(std::move(phase)); }
    // A phase that checks nothing and just pushes its keys; it takes its turn in the same queue as
    // those of then().
    void then_keys(std::initializer_list<std::uint16_t> codes) { script.then_keys(codes); }

    std::string run(int mode, const char* wildcard) {
        // Returns when a key closes the browser, so the phases must be queued before. The count
        // catches a browser that closes too early, which would otherwise leave later phases and
        // their checks unrun without a failure.
        const std::string result = dir_browser(mode, wildcard);
        EXPECT_EQ(script.ran(), script.count()) << "every phase ran";
        return result;
    }

    // The highlighted row (0 to 20), or -1 when no row or several are lit.
    static int highlighted_row() {
        int found = -1;
        for (int r = 0; r < 21; ++r) {
            // The bar fills the whole row, so the first column is enough to tell.
            if (cell_attr(3 + r, 3) != highlight_attr) continue;
            // A second lit row gives -2, which matches no expected row, so two bars fail a test as
            // surely as none.
            if (found >= 0) return -2;
            found = r;
        }
        return found;
    }
};

// ---- the first frame ---------------------------------------------------------

TEST_F(browser_test, first_frame_cells) {
    ::mkdir(at("sub").c_str(), 0755);
    ::mkdir(at("ABCDEFGH.XYZ").c_str(), 0755);
    ::mkdir(at(".hdir").c_str(), 0755);
    ::mkdir(at("rodir").c_str(), 0555);
    write_file(at("README.TXT"));
    write_file(at("b.arj"));
    // Neither this file nor the directory .hdir is in the expected box: names that begin with a
    // dot are left out, apart from "." and "..".
    write_file(at(".hidden"));
    write_file(at("a long name with blanks.txt"));
    write_file(at("\xc3\xa9t\xc3\xa9.txt"));
    write_file(at("ctl\x1b.txt"));
    // A link to itself leads nowhere, so it is missing from the expected box, while linkdir, which
    // leads to a directory, is listed as one.
    ASSERT_EQ(::symlink("loop", at("loop").c_str()), 0);
    ASSERT_EQ(::symlink("sub", at("linkdir").c_str()), 0);
    ::mkdir(at("-opt").c_str(), 0755);
    // Far too long for the row: 14 letters stay, as the 6 characters of " <DIR>" must also fit in
    // the 20 columns.
    const std::string long_dir(255, 'd');
    ::mkdir(at(long_dir).c_str(), 0755);
    // The cursor and the colours are set apart from each other and from zero, so the checks after
    // the run can tell that these very values come back.
    platform::text_goto(4, 9);
    platform::text_color(3);
    platform::text_background(5);
    const auto before = snapshot();

    then([&] {
        // The list box: directories first, names cut to 20, control bytes as "?".
        EXPECT_SCREEN({2, 2, 24, 23}, R"(
┌────────────────────┐
│. <DIR>             │
│.. <DIR>            │
│-opt <DIR>          │
│ABCDEFGH.XYZ <DIR>  │
│dddddddddddddd <DIR>│
│linkdir <DIR>       │
│rodir <DIR>         │
│sub <DIR>           │
│README.TXT          │
│a long name with bla│
│b.arj               │
│ctl?.txt            │
│été.txt             │
│                    │
│                    │
│                    │
│                    │
│                    │
│                    │
│                    │
│                    │
└────────────────────┘
)");
        // Each letter stands for the attribute of one cell: the bar covers the full width of row
        // 0, and the blank rows after the last entry have the normal colour.
        EXPECT_SCREEN_ATTRS({3, 3, 23, 22}, {{row_attr, 'n'}, {highlight_attr, 'B'}}, R"(
BBBBBBBBBBBBBBBBBBBB
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
nnnnnnnnnnnnnnnnnnnn
)");
        EXPECT_EQ(row_text(6, 39, 65), " Current working directory ");
        EXPECT_EQ(row_text(7, 27, 77), box_text(dir));
        EXPECT_SCREEN({10, 26, 19, 76}, R"(
┌─────── Files to Update/Exclude Selection ───────┐
│ Select and unselect files to include with       │
│ the space bar (or both mouse buttons).          │
│ "←" selects all, "→" unselects all.             │
│ Selecting a <DIR> will change directories.      │
│ "/" will present a drive list. Enter will       │
│ save the selections and return you to the       │
│ menus. Esc will abort. TAB will toggle between  │
│ "*.*", "*.ARJ" and a user-input box.            │
└─────────────────────────────────────────────────┘
)");
        term->push_key(keys::esc);
    });
    // Esc gives a string of the one cancel character, which differs from the empty string that
    // Enter gives when nothing is marked.
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, cancel_mark));
    EXPECT_EQ(snapshot(), before) << "the screen is put back";
    EXPECT_EQ(platform::text_row(), 4);
    EXPECT_EQ(platform::text_column(), 9);
    EXPECT_EQ(platform::text_color_now(), 3);
    EXPECT_EQ(platform::text_background_now(), 5);
}

TEST_F(browser_test, archive_wildcard_lists_each_pattern_in_turn) {
    for (const char* name : {"z.arc", "a.arj", "A.ZIP", "m.zoo", "b.lzh", "c.txt", "Y.ARC"})
        write_file(at(name));
    then([&] {
        // Case plays no part in matching but does in the order within a pattern: Y.ARC comes
        // before z.arc. A.ZIP follows b.lzh because its pattern comes later, and c.txt matches
        // none.
        const std::vector<std::string> expected = {". <DIR>", ".. <DIR>", "Y.ARC", "z.arc",
                                                   "a.arj",   "b.lzh",    "A.ZIP", "m.zoo"};
        // The row after the eight names is checked too: it must be blank, or a ninth entry was
        // listed.
        for (std::size_t r = 0; r < expected.size() + 1; ++r)
            EXPECT_EQ(list_row(static_cast<int>(r)), padded(r < expected.size() ? expected[r] : ""))
                << "row " << r;
        EXPECT_NE(row_text(10).find(" Archive Selection "), std::string::npos);
        EXPECT_EQ(row_text(17, 28, 69), "multiple conversions - \"*.ARJ *.ZIP\", etc.");
        // Three steps down from "." reach row 3, z.arc. In this mode Enter returns the path of the
        // entry under the bar.
        term->push_keys({keys::down, keys::down, keys::down, keys::enter});
    });
    EXPECT_EQ(run(browse_convert, "archive"), dir + "/z.arc");
}

// ---- keys ----------------------------------------------------------------------

class long_listing_test : public browser_test {
  protected:
    void SetUp() override {
        browser_test::SetUp();
        // 600 files, more than a listing of 500 could hold: ".", "..", f000 .. f599.
        for (int i = 0; i < 600; ++i) {
            // Three digits keep the order of the names equal to that of the numbers, and "f599"
            // with its closing zero fits the 8 bytes.
            char name[8];
            std::snprintf(name, sizeof name, "f%03d", i);
            write_file(at(name));
        }
    }
    // File i is entry i + 2 of the listing, as "." and ".." come first: f018 is entry 20, the last
    // one on the first screen.
    static std::string file(int i) {
        char name[8];
        std::snprintf(name, sizeof name, "f%03d", i);
        return name;
    }
};

TEST_F(long_listing_test, page_down_end_and_scrolling) {
    // The listing has 602 entries, 0 to 601, of which 21 are shown. PgDn first takes the bar to
    // the bottom row and pages from there; PgUp likewise first goes to the top row.
    then([&] {
        EXPECT_EQ(highlighted_row(), 0);
        term->push_key(keys::pg_dn);
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded(". <DIR>")) << "no scrolling";
        EXPECT_EQ(highlighted_row(), 20);
        term->push_key(keys::down);
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded(".. <DIR>")) << "Down on the last row scrolls by one";
        EXPECT_EQ(list_row(20), padded(file(19)));
        EXPECT_EQ(highlighted_row(), 20);
        // The top entry is now 1. Paging moves it by 20 to entry 21, which is f019, so the old
        // bottom entry becomes the new top one.
        term->push_key(keys::pg_dn);
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded(file(19))) << "PgDn on the bottom row pages";
        EXPECT_EQ(highlighted_row(), 20);
        term->push_key(keys::pg_up);
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded(file(19)));
        EXPECT_EQ(highlighted_row(), 0);
        term->push_key(keys::end);
    });
    then([&] {
        // The top entry is 602 - 21 = 581, which is f579.
        EXPECT_EQ(list_row(0), padded(file(579))) << "End shows the last 21 entries";
        EXPECT_EQ(list_row(20), padded(file(599)));
        EXPECT_EQ(highlighted_row(), 20);
        term->push_key(keys::down);
    });
    then([&] {
        EXPECT_EQ(list_row(20), padded(file(599))) << "nothing after the last";
        EXPECT_EQ(highlighted_row(), 20);
        term->push_key(keys::up);
    });
    then([&] {
        EXPECT_EQ(highlighted_row(), 19);
        term->push_key(keys::home);
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded(". <DIR>"));
        EXPECT_EQ(highlighted_row(), 0);
        // Neither key has anywhere to go from entry 0, so the next phase must find the same
        // screen.
        term->push_keys({keys::up, keys::pg_up});
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded(". <DIR>"));
        EXPECT_EQ(highlighted_row(), 0);
        term->push_keys({keys::end, keys::enter});
    });
    EXPECT_EQ(run(browse_archive, "*.*"), dir + "/" + file(599));
}

// A long listing shows its first screen before the rest is put in order:
// the keys meet that screen, and act on the whole listing.
TEST_F(long_listing_test, the_first_screen_shown_is_the_one_the_keys_meet) {
    std::vector<std::uint8_t> first_shown;
    // Keeps just the first frame. If the browser presents again before it asks for a key, the
    // phase compares that first frame with the latest one.
    term->on_present = [&] {
        if (first_shown.empty()) first_shown = term->last_presented;
    };
    then([&] {
        EXPECT_EQ(first_shown, term->last_presented);
        EXPECT_EQ(list_row(20), padded(file(18)));
        term->push_keys({keys::end, keys::enter});
    });
    EXPECT_EQ(run(browse_archive, "*.*"), dir + "/" + file(599));
    // The callback refers to first_shown, which ends with this test, so it is taken off the
    // terminal here.
    term->on_present = nullptr;
}

TEST_F(long_listing_test, keys_waiting_from_the_start_act_on_the_whole_listing) {
    // The keys are queued before the browser starts, so End may be read before the whole listing
    // is in order. It must still mean entry 601; Up then gives entry 600, f598.
    term->push_keys({keys::end, keys::up, keys::enter});
    EXPECT_EQ(run(browse_archive, "*.*"), dir + "/" + file(598));
}

// Marks kept for the directory are on its first screen, from the first frame on.
TEST_F(long_listing_test, marks_kept_show_on_the_first_screen) {
    std::vector<std::uint8_t> first_shown;
    then([&] {
        // Set inside the phase and not before run(), so the unmarked frames of the start are not
        // caught. The frame that is caught must already equal the screen the next phase sees,
        // marks included.
        term->on_present = [&] {
            if (first_shown.empty()) first_shown = term->last_presented;
        };
        term->push_keys({keys::left, keys::enter}); // select all, Enter on "."
    });
    then([&] {
        EXPECT_EQ(first_shown, term->last_presented);
        // Four letters, ten blanks, then the mark: select-all puts it at the 15th character, where
        // Space puts it at the 16th.
        EXPECT_EQ(list_row(2), "f000          " + mark + "     ");
        term->push_key(keys::end);
    });
    then([&] {
        EXPECT_EQ(list_row(20), "f599          " + mark + "     ");
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_add, "*.*"), cancel_text());
    term->on_present = nullptr;
}

TEST_F(browser_test, space_marks_and_select_all) {
    ::mkdir(at("sub").c_str(), 0755);
    write_file(at("README.TXT"));
    write_file(at("seventeen_chars.x"));
    const std::string long_name(40, 'n');
    write_file(at(long_name));
    // Rows: ".", "..", "sub", README.TXT, long name, seventeen_chars.x.
    then_keys({keys::down, keys::down, keys::down, keys::space, keys::space, keys::space});
    then([&] {
        // Space moves the bar down after marking, so the three presses marked rows 3, 4 and 5.
        EXPECT_EQ(list_row(3), "README.TXT     " + mark + "    ") << "mark as the 16th character";
        EXPECT_EQ(list_row(4), std::string(19, 'n') + mark) << "a long name is cut for its mark";
        // A name of 17 characters reaches past the usual place, so the mark follows right after
        // it, as the 18th.
        EXPECT_EQ(list_row(5), "seventeen_chars.x" + mark + "  ");
        EXPECT_EQ(highlighted_row(), 5) << "the cursor stays on the last entry";
        // Two steps up from row 5 reach README.TXT on row 3; Space unmarks it and moves on to row
        // 4.
        term->push_keys({keys::up, keys::up, keys::space});
    });
    then([&] {
        EXPECT_EQ(list_row(3), padded("README.TXT")) << "Space again unmarks";
        EXPECT_EQ(highlighted_row(), 4);
        term->push_key(keys::left);
    });
    then([&] {
        EXPECT_EQ(list_row(2), padded("sub <DIR>")) << "no directory is marked";
        EXPECT_EQ(list_row(3), "README.TXT    " + mark + "     ") << "mark as the 15th character";
        EXPECT_EQ(list_row(4), std::string(19, 'n') + mark);
        EXPECT_EQ(list_row(5), "seventeen_chars.x" + mark + "  ");
        term->push_key(keys::right);
    });
    then([&] {
        EXPECT_EQ(list_row(3), padded("README.TXT"));
        EXPECT_EQ(list_row(4), padded(std::string(20, 'n')));
        EXPECT_EQ(list_row(5), padded("seventeen_chars.x"));
        term->push_key(keys::enter);
    });
    EXPECT_EQ(run(browse_add, "*.*"), "") << "Enter with nothing marked";
    // The empty result goes with no list file at all, not with an empty one.
    EXPECT_FALSE(platform::file_exists(add_list_path()));
}

// The list box's rows are screen rows 3 to 23, columns 3 to 22; in a
// subdirectory "." and ".." come first, so the first file is on row 5.
TEST_F(browser_test, a_click_moves_the_cursor_there_and_a_second_click_takes_it) {
    write_file(at("A.ARJ"));
    write_file(at("B.ARJ"));
    then([&] {
        EXPECT_EQ(highlighted_row(), 0);
        // Screen row 6 is row 3 of the box. With the bar elsewhere, a click just moves it there.
        term->push_click(6, 10); // B.ARJ
    });
    then([&] {
        EXPECT_EQ(highlighted_row(), 3);
        EXPECT_EQ(list_row(3), padded("B.ARJ"));
        term->push_click(5, 22); // A.ARJ, at the row's last column
    });
    then([&] {
        EXPECT_EQ(highlighted_row(), 2);
        // Column 3 is the first inside the border, as 22 above is the last, so both ends belong to
        // the row.
        term->push_click(5, 3); // the cursor's row again: taken, as Enter
    });
    EXPECT_EQ(run(browse_archive, "*.ARJ"), dir + "/A.ARJ");
}

TEST_F(browser_test, clicks_off_the_rows_mean_nothing) {
    write_file(at("A.ARJ"));
    std::vector<std::uint8_t> drawn;
    then([&] {
        drawn = snapshot();
        // The listing has three entries, on screen rows 3 to 5, so row 6 is an empty row inside
        // the box.
        term->push_click(6, 10);  // past the last entry
        term->push_click(4, 2);   // the box's left border on ".."
        term->push_click(4, 23);  // its right border
        term->push_click(2, 10);  // its top border
        term->push_click(11, 40); // the help box
        term->push_click(1, 40);  // the top row
    });
    then([&] {
        EXPECT_EQ(snapshot(), drawn);
        EXPECT_EQ(highlighted_row(), 0);
        // The right button counts as Esc off the entries too: row 12 is an empty row here.
        term->push_click(12, 12, platform::mouse_click::right); // Esc
    });
    EXPECT_EQ(run(browse_archive, "*.ARJ"), std::string(1, cancel_mark));
}

TEST_F(browser_test, two_clicks_on_a_directory_enter_it) {
    ::mkdir(at("sub").c_str(), 0755);
    write_file(at("sub/IN.ARJ"));
    then([&] { term->push_click(5, 8); });
    then([&] {
        EXPECT_EQ(list_row(2), padded("sub <DIR>"));
        EXPECT_EQ(highlighted_row(), 2);
        // The bar is already on this row, so the click takes the entry. The listing that opens
        // starts with the bar on row 0, not on the row clicked.
        term->push_click(5, 8);
    });
    then([&] {
        EXPECT_EQ(list_row(2), padded("IN.ARJ"));
        EXPECT_EQ(highlighted_row(), 0);
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_archive, "*.ARJ"), std::string(1, cancel_mark));
}

// Both buttons together are the space bar on the row they point at.
TEST_F(browser_test, both_buttons_mark_and_unmark_the_row_clicked) {
    write_file(at("A.TXT"));
    write_file(at("B.TXT"));
    write_file(at("C.TXT"));
    // This click needs no earlier one to place the bar: it goes straight to B.TXT on row 3, marks
    // it and moves on to row 4.
    then([&] { term->push_click(6, 9, platform::mouse_click::both); }); // B.TXT
    then([&] {
        EXPECT_EQ(list_row(3), "B.TXT          " + mark + "    ");
        EXPECT_EQ(list_row(2), padded("A.TXT"));
        EXPECT_EQ(highlighted_row(), 4) << "moved down as Space does";
        term->push_click(7, 9, platform::mouse_click::both); // C.TXT
    });
    then([&] {
        EXPECT_EQ(list_row(4), "C.TXT          " + mark + "    ");
        term->push_click(6, 9, platform::mouse_click::both); // B.TXT again: unmarked
    });
    then([&] {
        EXPECT_EQ(list_row(3), padded("B.TXT"));
        term->push_key(keys::enter);
    });
    // In this mode the result is just the list_mark character; the chosen paths are in the list
    // file, one full path to a line.
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, list_mark));
    EXPECT_EQ(read_file(add_list_path()), dir + "/C.TXT\n");
}

TEST_F(browser_test, the_wheel_moves_the_cursor_as_up_and_down) {
    write_file(at("A.TXT"));
    write_file(at("B.TXT"));
    then([&] {
        // The pointer is over the help box, yet the wheel moves the bar: three steps down and one
        // up make row 2. The listing has four rows, so no step is lost at an end.
        term->push_wheel(12, 40, false);
        term->push_wheel(12, 40, false);
        term->push_wheel(12, 40, false);
        term->push_wheel(12, 40, true);
    });
    then([&] {
        EXPECT_EQ(highlighted_row(), 2);
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, cancel_mark));
}

// Motion is no arrow key: sweeping the pointer over the rows and sideways
// across the box moves nothing and marks nothing.
TEST_F(browser_test, motion_alone_changes_no_cell) {
    write_file(at("A.TXT"));
    write_file(at("B.TXT"));
    std::vector<std::uint8_t> drawn;
    then([&] {
        drawn = snapshot();
        // The first loop runs down the full height of the list. The second goes leftwards over
        // A.TXT's row at columns 22, 16, 10 and 4; taken for the Left key, it would select all
        // files in this mode.
        for (int row = 3; row <= 23; ++row)
            term->push_mouse_motion(row, 12);
        for (int column = 22; column >= 3; column -= 6)
            term->push_mouse_motion(5, column);
    });
    then([&] {
        EXPECT_EQ(snapshot(), drawn);
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, cancel_mark));
    EXPECT_FALSE(platform::file_exists(add_list_path()));
}

TEST_F(browser_test, left_and_right_only_in_modes_1_and_4) {
    write_file(at("a.txt"));
    // Left selects all files in add mode; here it must leave a.txt without a mark.
    then_keys({keys::left});
    then([&] {
        EXPECT_EQ(list_row(2), padded("a.txt"));
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_exclude, "*.*"), std::string(1, cancel_mark));
}

// ---- list files ----------------------------------------------------------------

TEST_F(browser_test, marks_in_two_directories_reach_the_list_file) {
    ::mkdir(at("sub dir").c_str(), 0755);
    write_file(at("A.TXT"));
    write_file(at("B -x.TXT"));
    write_file(at("sub dir/C.TXT"));
    // ".", "..", "sub dir", A.TXT, B -x.TXT
    then_keys({keys::down, keys::down, keys::down, keys::space, keys::space, keys::up, keys::up,
               keys::enter});
    then([&] {
        // "/sub dir" has 8 characters, so the path itself is compared and the blanks after it are
        // not.
        EXPECT_EQ(row_text(7, 27, 77).substr(0, dir.size() + 8), dir + "/sub dir");
        term->push_keys({keys::down, keys::down, keys::space, keys::enter});
    });
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, list_mark));
    // Blanks and the dash in names are written as they are, without quotes, since the line end
    // alone separates the paths.
    EXPECT_EQ(read_file(add_list_path()),
              dir + "/A.TXT\n" + dir + "/B -x.TXT\n" + dir + "/sub dir/C.TXT\n");
    EXPECT_EQ(platform::current_directory(), dir + "/sub dir") << "the directory stays changed";
}

TEST_F(browser_test, marks_written_on_the_way_count_for_enter_in_an_unmarked_directory) {
    ::mkdir(at("sub").c_str(), 0755);
    write_file(at("A.TXT"));
    write_file(at("sub/B.TXT"));
    // ".", "..", "sub", A.TXT: mark A.TXT, enter sub, Enter on B.TXT unmarked.
    then_keys({keys::down, keys::down, keys::down, keys::space, keys::up, keys::enter});
    // B.TXT is under the bar but has no mark, so Enter ends the selection without adding it.
    then_keys({keys::down, keys::down, keys::enter});
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, list_mark))
        << "Enter saves the selections, also those of the directories left before";
    EXPECT_EQ(read_file(add_list_path()), dir + "/A.TXT\n");
}

TEST_F(browser_test, drive_list_keeps_the_marks_shown) {
    write_file(at("A.TXT"));
    then_keys({keys::down, keys::down, keys::space, '/'});
    then([&] {
        EXPECT_EQ(row_text(8, 29, 36), " Select ");
        EXPECT_EQ(row_text(9, 29, 30), "C ");
        EXPECT_EQ(row_text(12, 29, 30), "F ");
        term->push_key(keys::esc);
    });
    then([&] {
        EXPECT_FALSE(platform::file_exists(add_list_path())) << "nothing is written before Enter";
        EXPECT_EQ(list_row(2), "A.TXT          " + mark + "    ")
            << "the new listing shows the mark";
        EXPECT_NE(row_text(8, 29, 36), " Select ") << "the drive list is closed";
        term->push_keys({'/', keys::enter});
    });
    then([&] {
        EXPECT_EQ(platform::current_directory(), dir) << "C: keeps the directory";
        EXPECT_EQ(session_state.drive_count, 3);
        // Down moves from C to D. A drive that cannot be entered leaves the directory and its
        // marks as they were.
        term->push_keys({'/', keys::down, keys::enter});
    });
    then([&] {
        EXPECT_EQ(platform::current_directory(), dir) << "D: does not exist";
        EXPECT_EQ(list_row(2), "A.TXT          " + mark + "    ");
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, cancel_mark));
    EXPECT_FALSE(platform::file_exists(add_list_path())) << "Esc leaves no list";
}

// What the browser shows as marked, in every directory shown again, is what
// the list file gets: "." shown again keeps select-all's marks, so Space on
// one of them unmarks it.
TEST_F(browser_test, a_directory_shown_again_shows_its_marks) {
    ::mkdir(at("sub").c_str(), 0755);
    write_file(at("bs.arj"));
    write_file(at("keep.txt"));
    write_file(at("sub/deep.txt"));
    // ".", "..", "sub", bs.arj, keep.txt
    then_keys({keys::left, keys::enter}); // select all, Enter on "."
    then([&] {
        EXPECT_EQ(list_row(3), "bs.arj        " + mark + "     ");
        EXPECT_EQ(list_row(4), "keep.txt      " + mark + "     ");
        // Three steps down reach bs.arj on row 3. Space acts on a mark carried over from the
        // earlier showing and moves the bar on to row 4.
        term->push_keys({keys::down, keys::down, keys::down, keys::space});
    });
    then([&] {
        EXPECT_EQ(list_row(3), padded("bs.arj")) << "Space on a kept mark unmarks it";
        term->push_keys({keys::up, keys::up, keys::enter}); // into sub
    });
    then([&] {
        // Home and one step down reach ".." from any row, so the bar's place after Space does not
        // matter.
        term->push_keys({keys::down, keys::down, keys::space, keys::home, keys::down,
                         keys::enter}); // mark deep.txt, back to ".."
    });
    then([&] {
        EXPECT_EQ(list_row(3), padded("bs.arj"));
        EXPECT_EQ(list_row(4), "keep.txt      " + mark + "     ");
        // The bar must be on a file for Enter to end the selection, as on a directory it would
        // enter it. bs.arj itself has no mark and stays out of the list.
        term->push_keys({keys::down, keys::down, keys::down, keys::enter}); // Enter on bs.arj
    });
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, list_mark));
    EXPECT_EQ(read_file(add_list_path()), dir + "/keep.txt\n" + dir + "/sub/deep.txt\n")
        << "each name once, none shown unmarked";
}

// Tab drops the marks of the directory it shows again under the other
// wildcard, also those kept from an earlier visit: none stays hidden.
TEST_F(browser_test, tab_drops_the_marks_of_the_directory) {
    ::mkdir(at("sub").c_str(), 0755);
    write_file(at("a.txt"));
    write_file(at("b.arj"));
    write_file(at("sub/c.txt"));
    // ".", "..", "sub", a.txt, b.arj
    then_keys({keys::down, keys::down, keys::down, keys::space, keys::up, keys::up, keys::enter});
    // One step down in sub is "..", so the parent is listed a second time, with the mark kept from
    // the first.
    then_keys({keys::down, keys::enter}); // back to the parent
    then([&] {
        EXPECT_EQ(list_row(3), "a.txt          " + mark + "    ");
        term->push_key(keys::tab);
    });
    then([&] {
        EXPECT_EQ(list_row(3), padded("b.arj"));
        // a.txt is out of this listing, so a mark still kept for it would not be seen. Enter on
        // the unmarked b.arj brings it to light: the result would be list_mark instead of empty.
        term->push_keys({keys::down, keys::down, keys::down, keys::enter});
    });
    EXPECT_EQ(run(browse_add, "*.*"), "") << "no mark is left";
    EXPECT_FALSE(platform::file_exists(add_list_path()));
}

// The list file names exactly the marked files: arj reads "*", "?" and "["
// in a name's last part as a pattern, so each goes in a class of its own.
TEST_F(browser_test, wildcard_characters_reach_the_list_file_as_classes) {
    ::mkdir(at("d*r").c_str(), 0755);
    write_file(at("d*r/q?m[1].txt"));
    write_file(at("d*r/star*.txt"));
    // ".", "..", "q?m[1].txt", "star*.txt"
    ASSERT_TRUE(platform::change_directory(at("d*r")));
    // Select-all works with the bar on ".", but Enter there would list the directory again; two
    // steps down put the bar on a file first.
    then_keys({keys::left, keys::down, keys::down, keys::enter});
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, list_mark));
    // The opening bracket gets a class and the closing one does not: "q?m[1].txt" becomes
    // "q[?]m[[]1].txt".
    EXPECT_EQ(read_file(add_list_path()),
              dir + "/d*r/q[?]m[[]1].txt\n" + dir + "/d*r/star[*].txt\n")
        << "the directory part is taken as it is";
}

// A name arj cannot take is named in its own box and left out; the rest are
// written. With none left, the browser cancels: no empty list reaches arj.
TEST_F(browser_test, names_arj_cannot_take_are_told_and_left_out) {
    write_file(at("back\\slash.txt"));
    write_file(at("line\nend.txt"));
    write_file(at("plain.txt"));
    // ".", "..", "back\slash.txt", "line\nend.txt", "plain.txt"
    then_keys({keys::left, keys::end, keys::enter});
    then([&] {
        // The fixed words take 38 characters and the name 14, so 52 are compared.
        EXPECT_EQ(row_text(11, 12, 67).substr(0, 52),
                  "Directory: Left out, ARJ cannot take: back\\slash.txt");
        term->push_key(keys::enter);
    });
    then([&] {
        // The line feed is shown as "?", one cell for one byte, which makes 38 + 12 = 50
        // characters.
        EXPECT_EQ(row_text(11, 12, 67).substr(0, 50),
                  "Directory: Left out, ARJ cannot take: line?end.txt");
        term->push_key(keys::enter);
    });
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, list_mark));
    EXPECT_EQ(read_file(add_list_path()), dir + "/plain.txt\n");

    // The first run left a list file, which must go before the check that the second run leaves
    // none. The script is cleared so that run() counts the phases of the new run.
    remove_temp_names();
    script.clear();
    // Marks back\slash.txt alone; Space moves the bar to the next file, where Enter ends the
    // selection.
    then_keys({keys::down, keys::down, keys::space, keys::enter});
    then_keys({keys::enter}); // the box
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, cancel_mark)) << "nothing left to add";
    EXPECT_FALSE(platform::file_exists(add_list_path()));

    // After the first Space the bar is on row 3. One step down reaches plain.txt on row 4, and the
    // second has nowhere to go, so the marks are on a name arj cannot take and on one it can.
    script.clear();
    then_keys(
        {keys::down, keys::down, keys::space, keys::down, keys::down, keys::space, keys::enter});
    then_keys({keys::enter});
    EXPECT_EQ(run(browse_exclude, "*.*"), list_write_failed)
        << "an exclusion left out would let the command act on the file";
    EXPECT_FALSE(platform::file_exists(exclude_list_path()));
}

TEST(name_left_out_message, a_long_name_keeps_its_start_and_end) {
    const std::string name = "a_rather_long_name_with\\a_backslash_in_it.txt";
    const std::string message = name_left_out_message("Directory", name);
    // The fixed words take 38 of 56 columns, which leaves 18 for the name: its first 7 characters,
    // three dots and its last 8.
    EXPECT_EQ(message, "Directory: Left out, ARJ cannot take: a_rathe...n_it.txt");
    EXPECT_EQ(message.size(), 56u);
    EXPECT_EQ(name_left_out_message("Archive", "x.txt"),
              "Archive: Left out, ARJ cannot take: x.txt");
}

TEST_F(browser_test, list_file_that_cannot_be_written_is_reported) {
    write_file(at("A.TXT"));
    ASSERT_TRUE(platform::make_directory(add_list_path())); // in the way of the list file
    then_keys({keys::down, keys::down, keys::space, keys::enter});
    then([&] {
        EXPECT_EQ(row_text(11, 12, 59).substr(0, 48),
                  "Directory: Selection list file cannot be written");
        term->push_key(keys::enter);
    });
    const std::string result = run(browse_add, "*.*");
    EXPECT_EQ(result, list_write_failed);
    EXPECT_EQ(result[0], cancel_mark) << "callers that test for a cancel see one";
    // The list path lies outside the scratch directory, so removing that one would leave this
    // directory in the way of later tests.
    platform::remove_directory(add_list_path());
}

// ---- Tab -------------------------------------------------------------------------

TEST_F(browser_test, tab_in_archive_mode_toggles_once) {
    ::mkdir(at("sub").c_str(), 0755);
    write_file(at("x.arj"));
    write_file(at("y.txt"));
    then([&] {
        // The wildcard applies to files, not to directories: sub stays on row 2 while y.txt is
        // missing.
        EXPECT_EQ(list_row(3), padded("x.arj"));
        EXPECT_EQ(list_row(4), padded(""));
        term->push_key(keys::tab);
    });
    then([&] {
        EXPECT_EQ(list_row(4), padded("y.txt")) << "now *.*";
        term->push_keys({keys::down, keys::down, keys::enter});
    });
    then([&] {
        EXPECT_EQ(platform::current_directory(), dir + "/sub");
        // The one toggle was used before the directory changed, and the change does not give it
        // back.
        term->push_key(keys::tab);
    });
    EXPECT_EQ(run(browse_archive, "*.ARJ"), "") << "the second Tab asks for the typed box";
}

TEST_F(browser_test, tab_in_convert_mode_leaves_at_once) {
    // There is no switch to another wildcard in this mode, so the first Tab already gives the
    // empty result.
    then_keys({keys::tab});
    EXPECT_EQ(run(browse_convert, "archive"), "");
}

TEST_F(browser_test, tab_in_exclude_mode_toggles_without_end) {
    write_file(at("x.arj"));
    write_file(at("y.txt"));
    then_keys({keys::down, keys::down, keys::space});
    then([&] {
        EXPECT_EQ(list_row(2), "x.arj          " + mark + "    ");
        term->push_key(keys::tab);
    });
    then([&] {
        EXPECT_EQ(list_row(2), padded("x.arj")) << "marks go with the listing";
        EXPECT_EQ(list_row(3), padded(""));
        // Here a second Tab goes back to "*.*" and a third to "*.ARJ" again, where archive mode
        // would have ended the run.
        term->push_key(keys::tab);
    });
    then([&] {
        EXPECT_EQ(list_row(3), padded("y.txt"));
        term->push_key(keys::tab);
    });
    then([&] {
        EXPECT_EQ(list_row(3), padded(""));
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_exclude, "*.*"), std::string(1, cancel_mark));
    EXPECT_FALSE(platform::file_exists(exclude_list_path())) << "Tab writes nothing";
}

// ---- directories that go away or cannot be entered -----------------------------

TEST_F(browser_test, directory_removed_before_it_is_chosen) {
    ::mkdir(at("gone").c_str(), 0755);
    // The directory goes away while its row is still on the screen, so the browser meets the loss
    // when Enter tries to change to it.
    then([&] {
        EXPECT_EQ(list_row(2), padded("gone <DIR>"));
        ::rmdir(at("gone").c_str());
        term->push_keys({keys::down, keys::down, keys::enter});
    });
    then([&] {
        EXPECT_EQ(platform::current_directory(), dir);
        EXPECT_EQ(list_row(2), padded("")) << "the new listing no longer has it";
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, cancel_mark));
}

TEST_F(browser_test, current_directory_removed_while_shown) {
    ::mkdir(at("here").c_str(), 0755);
    ASSERT_TRUE(platform::change_directory(at("here")));
    // The process still stands in the removed directory when Tab asks for a new listing, so the
    // browser has to move up before it can list anything.
    then([&] {
        ::rmdir(at("here").c_str());
        term->push_key(keys::tab);
    });
    then([&] {
        EXPECT_EQ(row_text(7, 27, 77), box_text(dir)) << "the nearest directory that still exists";
        EXPECT_EQ(list_row(0), padded(". <DIR>"));
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_exclude, "*.*"), std::string(1, cancel_mark));
}

TEST_F(browser_test, link_back_to_the_parent_can_be_entered) {
    ::mkdir(at("sub").c_str(), 0755);
    // The target is relative to sub, so the link leads to dir. The check below expects that
    // directory's own path, not one that ends in sub/up.
    ASSERT_EQ(::symlink("..", at("sub/up").c_str()), 0);
    ASSERT_TRUE(platform::change_directory(at("sub")));
    then_keys({keys::down, keys::down, keys::enter});
    then([&] {
        EXPECT_EQ(platform::current_directory(), dir);
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_add, "*.*"), std::string(1, cancel_mark));
}

// A directory without write permission (/usr, a mounted medium) is listed and
// can be entered and left; its files can be chosen.
TEST_F(browser_test, read_only_directory_is_listed_entered_and_left) {
    ::mkdir(at("ro").c_str(), 0755);
    // Written before the mode is changed, since a directory without write permission takes no new
    // file. The mode is put back at the end so that the scratch directory can be emptied.
    write_file(at("ro/BACKUP.ARJ"));
    ::chmod(at("ro").c_str(), 0555);
    then([&] {
        EXPECT_EQ(list_row(2), padded("ro <DIR>"));
        term->push_keys({keys::down, keys::down, keys::enter});
    });
    then([&] {
        EXPECT_EQ(platform::current_directory(), at("ro"));
        EXPECT_EQ(row_text(7, 27, 77), box_text(at("ro")));
        EXPECT_EQ(list_row(0), padded(". <DIR>"));
        EXPECT_EQ(list_row(1), padded(".. <DIR>"));
        EXPECT_EQ(list_row(2), padded("BACKUP.ARJ"));
        term->push_keys({keys::down, keys::enter});
    });
    then([&] {
        EXPECT_EQ(platform::current_directory(), dir);
        EXPECT_EQ(list_row(2), padded("ro <DIR>"));
        term->push_keys({keys::down, keys::down, keys::enter});
    });
    // The second visit takes the file: two steps down pass the dot entries and reach BACKUP.ARJ.
    then_keys({keys::down, keys::down, keys::enter});
    EXPECT_EQ(run(browse_archive, "*.ARJ"), at("ro/BACKUP.ARJ"));
    ::chmod(at("ro").c_str(), 0755);
}

TEST_F(browser_test, unreadable_directory_still_offers_its_parent) {
    ::chmod(dir.c_str(), 0755);
    ::mkdir(at("locked").c_str(), 0755);
    write_file(at("locked/secret.txt"));
    ::chmod(at("locked").c_str(), 0311); // may be entered, not read
    then([&] {
        EXPECT_EQ(list_row(0), padded(". <DIR>"));
        EXPECT_EQ(list_row(1), padded(".. <DIR>"));
        // The names in the directory cannot be read, so secret.txt is not listed, yet the two dot
        // entries must be there to lead out.
        EXPECT_EQ(list_row(2), padded(""));
        term->push_keys({keys::down, keys::enter});
    });
    then([&] {
        EXPECT_EQ(platform::current_directory(), dir);
        term->push_key(keys::esc);
    });
    // Root reads every directory; the check runs as another user there.
    const bool as_root = ::geteuid() == 0;
    // An ordinary user gets 0 here and runs the child's block in this process. Root forks, so that
    // giving up its rights touches the child alone; fork() copies the process, so the queued
    // phases are there too.
    const pid_t pid = as_root ? ::fork() : 0;
    if (pid == 0) {
        // The child leaves through _exit(), which skips the test runner's own end. Status 2 tells
        // a failed change of user from a failed check, which gives 1.
        if (as_root && ::setuid(65534) != 0) ::_exit(2);
        ASSERT_TRUE(platform::change_directory(at("locked")));
        const std::string result = run(browse_archive, "*.ARJ");
        // Without a fork the checks report directly. The parent cannot see failures recorded in
        // the child, so there the exit status carries them.
        if (!as_root) {
            EXPECT_EQ(result, std::string(1, cancel_mark));
            return;
        }
        ::_exit(result == std::string(1, cancel_mark) && !HasFailure() ? 0 : 1);
    }
    // Waiting also makes sure the child is done with the scratch directory before TearDown()
    // removes it.
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// ---- paths -----------------------------------------------------------------------

TEST(entry_path, one_separator) {
    // The root already ends in a slash, so none is added, while "/work" gets one.
    EXPECT_EQ(entry_path("/", "FILE.ARJ"), "/FILE.ARJ");
    EXPECT_EQ(entry_path("/work", "FILE.ARJ"), "/work/FILE.ARJ");
    EXPECT_EQ(entry_path("/work", "a b.arj"), "/work/a b.arj");
}

TEST_F(browser_test, root_lists_no_dot_entries) {
    ASSERT_TRUE(platform::change_directory("/"));
    then([&] {
        // The root has no directory above it, so its listing starts with the entries themselves.
        EXPECT_NE(list_row(0), padded(". <DIR>"));
        // The blank after the slash shows that the path is the root alone.
        EXPECT_EQ(row_text(7, 27, 28), "/ ");
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(browse_archive, "*.ARJ"), std::string(1, cancel_mark));
}

} // namespace
