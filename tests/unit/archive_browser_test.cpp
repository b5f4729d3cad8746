// The archive browser on the headless screen: its cells, its keys, the list
// file lines and the results, on archives made byte by byte.
#include "archive/archive_browser.h"

#include "platform/files/files.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"
#include "ui/screen.h"
#include "ui_test_support.h"

#include "archive_test_bytes.h"
#include "tests/support/colour_roles.h"
#include "tests/support/files.h"
#include "tests/support/headless_steps.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using platform::cell_attr;
using platform::cell_char;
using platform::row_text;

namespace {

// The two attributes tell the rows apart: bar_row() finds the lit row by bar_attr, and the path
// line is checked against row_attr.
constexpr std::uint8_t row_attr = kv_test::role::menu_text;
constexpr std::uint8_t bar_attr = kv_test::role::menu_bar;
// Byte 1B hex is the left arrow glyph in CP437. It sits at offset 15 of a row for short names, and
// directly behind the name when that fills 17 cells.
const std::string mark(1, '\x1B');

using kv_test::read_file;

// Registered while the program's statics are set up, so it is in place before the tests run.
// GoogleTest owns the object and deletes it; the pointer only gives the call somewhere to stand.
const auto* const tmpdir_environment =
    ::testing::AddGlobalTestEnvironment(new kv_test::private_tmpdir("kvabtmp"));

// Brings a text to exactly the width read off the screen, because row_text comparisons include the
// trailing blanks. resize also cuts: a text longer than width loses its end. The default 20 is
// columns 3 to 22 of the list; the path line needs 51.
std::string padded(std::string text, std::size_t width = 20) {
    text.resize(width, ' ');
    return text;
}

// The root view of this archive is SUB, A.TXT, D.TXT; SUB holds DEEP and B.TXT, and DEEP holds
// C.TXT. Many tests count bar positions from this order, so a new name here moves the rows they
// expect.
const std::vector<std::string> example = {"A.TXT", "SUB/B.TXT", "SUB/DEEP/C.TXT", "D.TXT"};

// Runs the browser against a scripted user. A test queues phases first and then calls run(); while
// the browser waits for input, the phases check the screen and push the next keys. The result
// code, the list file and session_state.file_list are checked after it returns.
class archive_browser_test : public ui_screen {
  protected:
    kv_test::scratch_dir scratch{"kvab"};
    std::string dir = scratch.path();
    // SetUp gives a default name without creating the file. The failure tests point it at a
    // missing name, a directory or a socket instead.
    std::string archive_path;
    kv_test::headless_steps script;

    void SetUp() override {
        ui_screen::SetUp();
        archive_path = dir + "/TEST.ARJ";
        // List files and file_list outlive one browser call, so a previous test's names would
        // otherwise turn up in this one's results.
        remove_temp_names();
        session_state.file_list[0] = '\0';
        script.attach(*term);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the script lets go of the terminal before the base
        // class takes the screen down.
        script.detach();
        remove_temp_names();
        ASSERT_TRUE(scratch.remove());
        ui_screen::TearDown();
    }

    // Replaces any earlier content. The stream closes on return, so the whole file is on disk
    // before the browser opens it, even when a phase calls this in the middle of a run.
    void write_archive(const std::string& bytes) {
        std::ofstream out(archive_path, std::ios::binary);
        out << bytes;
    }

    // Phases run in the order they were queued. A phase should end by pushing input, since the
    // browser then waits for it, and the next phase sees the screen that input produced.
    void then(std::function<void()> phase) { script.then(std::move(phase)); }
    void then_keys(std::initializer_list<std::uint16_t> codes) { script.then_keys(codes); }

    // Returns the browser's result code. The tests pin these: 0 names are in the list file, 1 left
    // by Esc or from an empty view, 2 the archive could not be opened, 3 Tab, 5 one name was put
    // in session_state.file_list.
    int run(int kind = browse_extract) {
        const int result = archive_browser(kind, archive_path.c_str());
        // Without this check a browser that left too early would skip the later phases, and their
        // expectations would silently not be tested.
        EXPECT_EQ(script.ran(), script.count()) << "every phase ran";
        return result;
    }

    // r counts from 0 at the top of the panel, so list row 0 is screen row 3 and list row 20 is
    // screen row 23.
    static std::string list_row(int r) { return row_text(3 + r, 3, 22); }
    static std::vector<std::string> rows(int count) {
        std::vector<std::string> r;
        for (int i = 0; i < count; ++i)
            r.push_back(list_row(i));
        return r;
    }
    // Builds the value to compare with rows(): each text is padded to 20 cells, and "" stands for
    // a blank row, which proves that the list ends there.
    static std::vector<std::string> shown(std::initializer_list<std::string> texts) {
        std::vector<std::string> r;
        for (const std::string& t : texts)
            r.push_back(padded(t));
        return r;
    }
    // The lit row (0 to 20), -1 for none, -2 for several.
    static int bar_row() {
        int found = -1;
        for (int r = 0; r < 21; ++r) {
            // Only the first cell of a row is read; the full width of the bar is checked once, by
            // the role picture in the first test.
            if (cell_attr(3 + r, 3) != bar_attr) continue;
            if (found >= 0) return -2;
            found = r;
        }
        return found;
    }
    // Columns 27 to 77 are the 51 cells inside the directory box's border.
    static std::string path_line() { return row_text(7, 27, 77); }
    static std::string list_file(int kind = browse_extract) {
        return read_file(selection_list_file(kind));
    }
};

TEST_F(archive_browser_test, first_view_cells_and_the_screen_put_back) {
    write_archive(arj_bytes::archive(example));
    // Taken before the browser draws, so the comparison after run() shows that the panel, boxes
    // and shadows were all removed again.
    const auto before = snapshot();
    then([&] {
        // The panel, the list with directories first and the bar on the first entry.
        EXPECT_SCREEN({2, 2, 24, 23}, R"(
┌────────────────────┐
│SUB <DIR>           │
│A.TXT               │
│D.TXT               │
│                    │
│                    │
│                    │
│                    │
│                    │
│                    │
│                    │
│                    │
│                    │
│                    │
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
        // The panel and its rows n, the bar B, the shadow s.
        EXPECT_SCREEN_ROLES({2, 2, 25, 25}, kv_test::role::legend, R"(
bbbbbbbbbbbbbbbbbbbbbb??
bBBBBBBBBBBBBBBBBBBBBbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bnnnnnnnnnnnnnnnnnnnnbss
bbbbbbbbbbbbbbbbbbbbbbss
??ssssssssssssssssssssss
)");
        // The directory box and its path line; the help box below it.
        EXPECT_SCREEN({6, 26, 8, 78}, R"(
┌──────────── Current working directory ────────────┐
│ARJ ROOT\                                          │
└───────────────────────────────────────────────────┘
)");
        EXPECT_SCREEN({10, 26, 22, 71}, R"(
┌──── Files to Update/Exclude Selection ─────┐
│ Select and unselect files to include with  │
│ the space bar (or both mouse buttons).     │
│ "←" selects all, "→" unselects all.        │
│ Selecting a <DIR> will change directories. │
│ Selecting "ROOT" will return you to the    │
│ archive's root dir. Enter will save the    │
│ selections and return you to the menus.    │
│ ENTER without selecting will select the    │
│ file at the cursor. TAB will present a     │
│ filename entry box. ESC will abort the     │
│ selection process.                         │
└────────────────────────────────────────────┘
)");
        EXPECT_EQ(cell_attr(7, 27), row_attr);
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(snapshot(), before);
    // Esc with nothing marked must not leave even an empty list file behind.
    EXPECT_FALSE(platform::file_exists(selection_list_file(browse_extract)));
}

TEST_F(archive_browser_test, moves_through_the_directories) {
    write_archive(arj_bytes::archive(example));
    // A new view starts with the bar on its first entry, so a single Enter takes SUB.
    then_keys({keys::enter}); // SUB
    then([&] {
        EXPECT_EQ(rows(4), shown({"ARJ ROOT <DIR>", "DEEP <DIR>", "B.TXT", ""}));
        EXPECT_EQ(path_line(), padded("SUB\\", 51));
        EXPECT_EQ(bar_row(), 0);
        // Space on a directory enters it, just as Enter does; it marks only files.
        term->push_keys({keys::down, keys::space}); // DEEP by Space
    });
    then([&] {
        EXPECT_EQ(rows(3), shown({"ARJ ROOT <DIR>", "C.TXT", ""}));
        EXPECT_EQ(path_line(), padded("SUB\\DEEP\\", 51));
        term->push_key(keys::enter); // back to the root
    });
    then([&] {
        EXPECT_EQ(rows(3), shown({"SUB <DIR>", "A.TXT", "D.TXT"}));
        EXPECT_EQ(path_line(), padded("ARJ ROOT\\", 51));
        term->push_key(keys::tab);
    });
    EXPECT_EQ(run(), 3);
}

TEST_F(archive_browser_test, enter_without_marks_takes_the_cursor_name) {
    write_archive(arj_bytes::archive(example));
    // End puts the bar on D.TXT, the last of the three root entries.
    then_keys({keys::end, keys::enter});
    EXPECT_EQ(run(), 5);
    EXPECT_STREQ(session_state.file_list, "D.TXT");

    // Drops the phases already run, so that run() compares its counts for the second script alone.
    script.clear();
    then_keys({keys::enter, keys::end, keys::enter});
    EXPECT_EQ(run(), 5);
    // The name keeps the archive's forward slash, although the path line shows the same directory
    // as SUB\.
    EXPECT_STREQ(session_state.file_list, "SUB/B.TXT");
    EXPECT_FALSE(platform::file_exists(selection_list_file(browse_extract)));
}

// arj takes a word beginning with "-" for a switch and one beginning with "!"
// for a list file, and drops double quotes: such a name under the cursor
// reaches it through the list file.
TEST_F(archive_browser_test, a_cursor_name_arj_would_misread_goes_through_the_list) {
    // The root view lists the directories -D and SUB, then the files in archive order: -x,
    // !LIST.TXT, SAY"HI".TXT. The key steps below count from either end of that order, so End, Up,
    // Up lands on -x.
    write_archive(arj_bytes::archive({"-x", "!LIST.TXT", "SAY\"HI\".TXT", "-D/F.TXT", "SUB/-y"}));
    struct step {
        std::initializer_list<std::uint16_t> keys;
        const char* line;
    };
    const step steps[] = {
        {{keys::end, keys::up, keys::up, keys::enter}, "-x\n"},
        {{keys::end, keys::up, keys::enter}, "!LIST.TXT\n"},
        {{keys::end, keys::enter}, "SAY\"HI\".TXT\n"},
        {{keys::home, keys::enter, keys::end, keys::enter}, "-D/F.TXT\n"},
    };
    for (const step& st : steps) {
        SCOPED_TRACE(st.line);
        // Lines are appended to the list file, so without this each round would also find the
        // names of the rounds before it.
        remove_temp_names();
        script.clear();
        then_keys(st.keys);
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(list_file(), st.line);
        // The name travels one way only: when it goes into the list file, file_list stays empty.
        EXPECT_STREQ(session_state.file_list, "");
    }
    // Below the root the path begins with the directory: an ordinary word.
    remove_temp_names();
    script.clear();
    // Down moves from -D to SUB, Enter opens it and End reaches -y.
    then_keys({keys::down, keys::enter, keys::end, keys::enter});
    EXPECT_EQ(run(), 5);
    EXPECT_STREQ(session_state.file_list, "SUB/-y");
    EXPECT_FALSE(platform::file_exists(selection_list_file(browse_extract)));
}

TEST_F(archive_browser_test, marks_left_behind_stay_in_the_list_after_esc) {
    write_archive(arj_bytes::archive(example));
    then_keys({keys::enter, keys::end, keys::space});
    then([&] {
        // The mark stands at offset 15: five letters of B.TXT and ten blanks come before it.
        EXPECT_EQ(list_row(2), padded("B.TXT" + std::string(10, ' ') + mark));
        EXPECT_EQ(bar_row(), 2); // Down from the last entry stays there
        term->push_keys({keys::home, keys::enter});
    });
    then([&] {
        // Changing directory writes the marks of the view being left, so the line is already on
        // disk while the browser still runs.
        EXPECT_EQ(list_file(), "SUB/B.TXT\n");
        term->push_key(keys::esc);
    });
    // Esc gives 1, but it does not take back lines written earlier. A caller cannot conclude from
    // 1 that the list file is missing.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(list_file(), "SUB/B.TXT\n");
    EXPECT_STREQ(session_state.file_list, "");
}

TEST_F(archive_browser_test, left_marks_every_file_and_right_unmarks) {
    write_archive(arj_bytes::archive(example));
    then_keys({keys::left});
    then([&] {
        // SUB stays without a mark: Left takes the files of the view shown and leaves its
        // directories alone.
        EXPECT_EQ(rows(3), shown({"SUB <DIR>", "A.TXT" + std::string(10, ' ') + mark,
                                  "D.TXT" + std::string(10, ' ') + mark}));
        term->push_key(keys::right);
    });
    then([&] {
        EXPECT_EQ(rows(3), shown({"SUB <DIR>", "A.TXT", "D.TXT"}));
        term->push_key(keys::left); // marks them again
    });
    then_keys({keys::enter}); // on SUB: the marks are written first
    then([&] {
        EXPECT_EQ(list_file(browse_exclude), "A.TXT\nD.TXT\n");
        // B.TXT is under the bar but unmarked. Since marks were already written, Enter finishes
        // with 0 and does not add the cursor's name.
        term->push_keys({keys::end, keys::enter});
    });
    EXPECT_EQ(run(browse_exclude), 0);
    EXPECT_EQ(list_file(browse_exclude), "A.TXT\nD.TXT\n");
    EXPECT_STREQ(session_state.file_list, "");
}

// The panel's rows are screen rows 3 to 23, columns 3 to 22. At the root of
// the example: SUB on row 3, A.TXT on row 4, D.TXT on row 5.
TEST_F(archive_browser_test, a_click_moves_the_bar_there_and_a_second_click_takes_it) {
    write_archive(arj_bytes::archive(example));
    then([&] { term->push_click(5, 12); });
    then([&] {
        EXPECT_EQ(bar_row(), 2);
        EXPECT_EQ(list_row(2), padded("D.TXT"));
        // Another column of the same row; only the row decides whether the click lands on the bar.
        term->push_click(5, 20);
    });
    EXPECT_EQ(run(), 5);
    EXPECT_STREQ(session_state.file_list, "D.TXT");
}

TEST_F(archive_browser_test, clicks_off_the_rows_do_nothing_and_two_on_a_directory_enter_it) {
    write_archive(arj_bytes::archive(example));
    then([&] {
        // If one of these three clicks moved the bar, the click on SUB would merely bring it back
        // and the directory would not open.
        term->push_click(3, 2);   // the panel's border
        term->push_click(6, 10);  // past the last entry
        term->push_click(12, 40); // the help box
        term->push_click(3, 10);  // SUB, under the bar already: entered
    });
    then([&] {
        EXPECT_EQ(rows(3), shown({"ARJ ROOT <DIR>", "DEEP <DIR>", "B.TXT"}));
        EXPECT_EQ(bar_row(), 0);
        term->push_click(12, 40, platform::mouse_click::right); // Esc
    });
    EXPECT_EQ(run(), 1);
}

TEST_F(archive_browser_test, both_buttons_mark_the_row_clicked) {
    write_archive(arj_bytes::archive(example));
    then([&] { term->push_click(5, 4, platform::mouse_click::both); }); // D.TXT
    then([&] {
        EXPECT_EQ(rows(3), shown({"SUB <DIR>", "A.TXT", "D.TXT" + std::string(10, ' ') + mark}));
        // The result 0 also shows that the click moved the bar to D.TXT. Had it stayed on SUB,
        // Enter would have opened that directory.
        term->push_key(keys::enter);
    });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(list_file(), "D.TXT\n");
}

// Moving the pointer left across the panel is no Left key: nothing is marked.
TEST_F(archive_browser_test, motion_alone_changes_no_cell) {
    write_archive(arj_bytes::archive(example));
    // Declared outside the phases because the first one fills it and the second compares against
    // it.
    std::vector<std::uint8_t> drawn;
    then([&] {
        drawn = snapshot();
        for (int column = 22; column >= 3; --column)
            term->push_mouse_motion(4, column);
        for (int row = 3; row <= 23; ++row)
            term->push_mouse_motion(row, 10);
    });
    then([&] {
        EXPECT_EQ(snapshot(), drawn);
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(), 1);
}

TEST_F(archive_browser_test, enter_on_a_file_writes_the_marks_and_leaves) {
    write_archive(arj_bytes::archive(example));
    // Marks SUB/B.TXT, then Up and Enter open DEEP, which writes that first line.
    then_keys({keys::enter, keys::end, keys::space, keys::up, keys::enter});
    // In DEEP, Down reaches C.TXT. Enter on a file writes this view's marks behind the line from
    // SUB and leaves.
    then_keys({keys::down, keys::space, keys::enter});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(list_file(), "SUB/B.TXT\nSUB/DEEP/C.TXT\n");
}

// Entries keep their whole stored names apart from the text shown.
TEST_F(archive_browser_test, long_names_and_blanks_reach_the_list_whole) {
    // Chosen around the text limits: a directory name is cut to 12 letters before " <DIR>", a file
    // name to 17, and the 14-letter name fits.
    write_archive(arj_bytes::archive({"A_DIRECTORY_NAME_OF_MANY_LETTERS/a name with blanks.txt",
                                      "ABCDEFGHIJKLMNOPQRSTUV.TXT", "ABCDEFGHIJKLMN"}));
    then([&] {
        EXPECT_EQ(rows(3), shown({"A_DIRECTORY_ <DIR>", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMN"}));
        // Space marks and then moves the bar down, so two of them mark both files.
        term->push_keys({keys::down, keys::space, keys::space});
    });
    then([&] {
        // The 17-letter text pushes the mark to offset 17, while the 14-letter one leaves a blank
        // and keeps it at 15.
        EXPECT_EQ(rows(3), shown({"A_DIRECTORY_ <DIR>", "ABCDEFGHIJKLMNOPQ" + mark,
                                  "ABCDEFGHIJKLMN " + mark}));
        term->push_keys({keys::home, keys::enter});
    });
    then([&] {
        EXPECT_EQ(path_line(), padded("A_DIRECTORY_NAME_OF_MANY_LETTERS\\", 51));
        EXPECT_EQ(rows(2), shown({"ARJ ROOT <DIR>", "a name with blank"}));
        term->push_keys({keys::down, keys::space, keys::down, keys::enter});
    });
    EXPECT_EQ(run(), 0);
    // The lines come in the order the views were left, root first, each with the full stored name.
    EXPECT_EQ(list_file(), "ABCDEFGHIJKLMNOPQRSTUV.TXT\nABCDEFGHIJKLMN\n"
                           "A_DIRECTORY_NAME_OF_MANY_LETTERS/a name with blanks.txt\n");
}

TEST_F(archive_browser_test, a_deep_directory_shows_its_last_levels) {
    std::string deep;
    // Eight levels of seven characters, "LEVEL0/" to "LEVEL7/", make 56, five more than the path
    // line holds.
    for (int i = 0; i < 8; ++i)
        deep += "LEVEL" + std::to_string(i) + "/";
    write_archive(arj_bytes::archive({deep + "F.TXT"}));
    // End skips the ARJ ROOT entry that heads each view below the root and lands on the next
    // level.
    for (int i = 0; i < 8; ++i)
        then_keys({keys::end, keys::enter});
    then([&] {
        const std::string full = "LEVEL0\\LEVEL1\\LEVEL2\\LEVEL3\\LEVEL4\\LEVEL5\\LEVEL6\\LEVEL7\\";
        // Three dots and the last 48 characters fill the 51 cells. The cut is by character, not by
        // level: 56 - 48 = 8, so the text goes on with "EVEL1\".
        EXPECT_EQ(path_line(), "..." + full.substr(full.size() - 48));
        EXPECT_EQ(rows(2), shown({"ARJ ROOT <DIR>", "F.TXT"}));
        term->push_keys({keys::end, keys::enter});
    });
    EXPECT_EQ(run(), 5);
    EXPECT_EQ(std::string(session_state.file_list), deep + "F.TXT");
}

TEST_F(archive_browser_test, stored_control_bytes_show_as_question_marks) {
    // The first name holds the terminal sequence that clears the screen, and its first byte is
    // also the mark's glyph. Shown raw, it could disturb the display or pass for a mark.
    write_archive(arj_bytes::archive({"\x1B[2Jx", "bell\x07"}));
    then([&] {
        EXPECT_EQ(rows(2), shown({"?[2Jx", "bell?"}));
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(), 1);
}

// With 30 entries: End shows entries 9 to 29 with the bar on 29; PgUp moves
// the bar to entry 9, and again to entry 0 with entries 0 to 20 shown.
TEST_F(archive_browser_test, the_list_window_over_30_entries) {
    std::vector<std::string> names;
    // Appended: GCC 12 sees a false overlap in "F" + a temporary string.
    for (int i = 0; i < 30; ++i)
        names.push_back(std::string("F").append(std::to_string(i)));
    write_archive(arj_bytes::archive(names));
    then_keys({keys::end});
    then([&] {
        // The panel has 21 rows, so the last full window over 30 entries starts at 30 - 21 = 9.
        EXPECT_EQ(list_row(0), padded("F9"));
        EXPECT_EQ(list_row(20), padded("F29"));
        EXPECT_EQ(bar_row(), 20);
        term->push_key(keys::pg_up);
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded("F9"));
        EXPECT_EQ(bar_row(), 0);
        term->push_key(keys::pg_up);
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded("F0"));
        EXPECT_EQ(list_row(20), padded("F20"));
        EXPECT_EQ(bar_row(), 0);
        term->push_keys({keys::pg_dn}); // cursor = top: cursor + 20
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded("F0"));
        EXPECT_EQ(bar_row(), 20);
        term->push_keys({keys::down}); // past the last row: the window moves
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded("F1"));
        EXPECT_EQ(bar_row(), 20);
        // The bar is on entry 21. Twenty further would be 41, so it stops at the last entry, 29,
        // and the window at 9.
        term->push_keys({keys::pg_dn});
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded("F9"));
        EXPECT_EQ(list_row(20), padded("F29"));
        EXPECT_EQ(bar_row(), 20);
        // The second Up finds the bar on entry 0 and must leave it there rather than go round to
        // the end.
        term->push_keys({keys::up, keys::home, keys::up});
    });
    then([&] {
        EXPECT_EQ(list_row(0), padded("F0"));
        EXPECT_EQ(bar_row(), 0);
        // From 0 to 20, then from 20 to the limit at 29, which Enter takes.
        term->push_keys({keys::pg_dn, keys::pg_dn, keys::enter});
    });
    EXPECT_EQ(run(), 5);
    EXPECT_STREQ(session_state.file_list, "F29");
}

TEST_F(archive_browser_test, an_empty_view_leaves_with_1) {
    // A main header directly followed by the end marker: a well-formed archive with no entries.
    write_archive(arj_bytes::main_header() + arj_bytes::end_marker);
    then([&] {
        EXPECT_EQ(rows(21), std::vector<std::string>(21, padded("")));
        // With no entries there is nothing to mark or move to, so each of these keys has to cope
        // with a count of zero.
        term->push_keys({keys::space, keys::left, keys::right, keys::down, keys::end, keys::pg_up});
    });
    then([&] {
        // The bar is drawn on the first row even though no entry stands there.
        EXPECT_EQ(bar_row(), 0);
        term->push_key(keys::enter);
    });
    // There is no name under the cursor to take, so Enter gives the same result as Esc.
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(platform::file_exists(selection_list_file(browse_extract)));
}

// One damaged archive: label names it in a failure trace, message is the exact text expected on
// the screen.
struct failure_case {
    const char* label;
    std::string message;
};

TEST_F(archive_browser_test, a_missing_archive_is_reported_and_gives_2) {
    const auto before = snapshot();
    archive_path = dir + "/NONE.ARJ";
    then([&] {
        // Columns 12 to 45 are exactly the 34 characters of the message.
        EXPECT_EQ(row_text(11, 12, 45), "Archive: Can't open requested file");
        term->push_key(keys::enter);
    });
    // An archive that cannot be opened is an ordinary result, with the screen put back. Damage
    // inside one that opens throws fatal_restart_request instead.
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(snapshot(), before);
}

// A directory opens on Linux but is no archive: it is reported as a name
// that does not open, and the browser comes back.
TEST_F(archive_browser_test, a_directory_given_as_the_archive_does_not_open) {
    const auto before = snapshot();
    archive_path = dir;
    then([&] {
        EXPECT_EQ(row_text(11, 12, 45), "Archive: Can't open requested file");
        term->push_key(keys::enter);
    });
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(snapshot(), before);
}

// A name the device cannot give (a socket) is a device failure.
TEST_F(archive_browser_test, a_device_failure_is_reported_as_the_drive) {
    archive_path = dir + "/SOCKET.ARJ";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Keeps the path and its final zero within sun_path. A longer path would be cut, and the
    // socket would then be bound under a different name from archive_path.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", archive_path.c_str());
    // bind creates the socket's name in the directory. Linux refuses to open such a name as a
    // file, although it exists.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    then([&] {
        EXPECT_EQ(row_text(11, 12, 47), "Device: Can't access requested drive");
        term->push_key(keys::enter);
    });
    EXPECT_EQ(run(), 2);
    ::close(fd);
}

TEST_F(archive_browser_test, a_damaged_archive_ends_in_its_message_and_a_restart) {
    using namespace arj_bytes;
    std::string broken_entry = entry("A.TXT");
    broken_entry[broken_entry.size() - 4] ^= 0x55; // inside the CRC
    // Matched by index with the byte strings in bytes, so both lists must keep the same order and
    // length.
    const std::vector<failure_case> cases = {
        {"crc", "Archive: Header CRC error"},
        {"cut", "Archive: Can't read file or unexpected end of file"},
        {"id", "Archive: Bad header"},
        {"main", "Archive: Bad archive header"},
    };
    // In order: an entry with a changed CRC, an entry cut off after 10 bytes, an entry whose first
    // id byte is 61 instead of 60 hex, and a header candidate behind 25000 filler bytes. The
    // explicit length 5 keeps the zero byte, at which the literal would otherwise end.
    const std::vector<std::string> bytes = {
        main_header() + broken_entry + end_marker,
        main_header() + entry("A.TXT").substr(0, 10),
        main_header() + "\x61\xEA" + end_marker,
        std::string(25000, 'z') + std::string("\x60\xEA\x01\x00Z", 5) + u32(0) + end_marker,
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        write_archive(bytes[i]);
        platform::set_video_mode(platform::video_mode_colour_text); // the restart gave it back
        script.clear();
        // i is captured by value, the rest by reference; the phase runs inside the archive_browser
        // call below, while cases is still alive.
        then([&, i] {
            // The last column follows from the length: "Archive: Bad header" has 19 characters, so
            // columns 12 to 30 are read.
            EXPECT_EQ(row_text(11, 12, 11 + static_cast<int>(cases[i].message.size())),
                      cases[i].message);
            term->push_key(keys::enter);
        });
        // Called directly and not through run(), because the exception would skip the phase count
        // there.
        EXPECT_THROW(archive_browser(browse_extract, archive_path.c_str()), fatal_restart_request);
    }
}

TEST_F(archive_browser_test, a_damaged_subdirectory_view_also_ends_in_its_message) {
    // The first view is read before the damage is met in a later one: the
    // archive changed on disk between the two.
    write_archive(arj_bytes::archive(example));
    then([&] {
        // The root view is already on the screen. Entering SUB reads the archive again and now
        // meets an entry that breaks off after 12 bytes.
        write_archive(arj_bytes::main_header() + arj_bytes::entry("SUB/B.TXT").substr(0, 12));
        term->push_key(keys::enter);
    });
    then([&] {
        EXPECT_EQ(row_text(11, 12, 61), "Archive: Can't read file or unexpected end of file");
        term->push_key(keys::enter);
    });
    EXPECT_THROW(archive_browser(browse_extract, archive_path.c_str()), fatal_restart_request);
}

} // namespace

namespace {

TEST_F(archive_browser_test, list_lines_join_directory_and_name_with_one_slash) {
    // The four calls cover the joins: no directory adds no slash, "SUB/" and "/" already end in
    // one, and "/work" gets one. A blank in a name is kept without quoting.
    ASSERT_TRUE(append_selection("", "A.TXT", browse_extract));
    ASSERT_TRUE(append_selection("SUB/", "B.TXT", browse_extract));
    ASSERT_TRUE(append_selection("/", "C.TXT", browse_extract));
    ASSERT_TRUE(append_selection("/work", "my file.txt", browse_extract));
    EXPECT_EQ(list_file(), "A.TXT\nSUB/B.TXT\n/C.TXT\n/work/my file.txt\n");
    // A line break would make a second line naming other files.
    EXPECT_FALSE(append_selection("", "x\nOTHER.TXT", browse_extract));
    // A carriage return counts as a line break too, and the directory is checked as well as the
    // name.
    EXPECT_FALSE(append_selection("SUB\r/", "B.TXT", browse_extract));
    // A refused name leaves the file as it was, with no part of a line written.
    EXPECT_EQ(list_file(), "A.TXT\nSUB/B.TXT\n/C.TXT\n/work/my file.txt\n");
    EXPECT_EQ(selection_list_file(browse_add), add_list_path());
    EXPECT_EQ(selection_list_file(browse_exclude), exclude_list_path());
    EXPECT_EQ(selection_list_file(browse_extract), extract_list_path());
    // Kind 3 also leads to the extract list.
    EXPECT_EQ(selection_list_file(3), extract_list_path());
}

} // namespace

namespace {

// A Unix host's UTF-8 names show as CP437 glyphs, in the list and the path
// line; what reaches arj is the stored bytes.
TEST_F(archive_browser_test, utf8_names_of_a_unix_host_show_as_cp437_and_go_to_arj_as_stored) {
    arj_bytes::basic_fields f;
    // Host 2 marks the entries as coming from Unix, which makes their names be read as UTF-8.
    f.host = 2;
    f.flags = 0;
    write_archive(arj_bytes::main_header() +
                  arj_bytes::entry("\xC3\xA9t\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC.txt", "x", f) +
                  arj_bytes::entry("\xC3\xA9t\xC3\xA9.txt", "x", f) + arj_bytes::end_marker);
    then([&] {
        // The two UTF-8 bytes of each accented letter become the single CP437 byte 82 hex, so
        // padding and cutting count one cell per letter.
        EXPECT_EQ(rows(3), shown({"\x82t\x82 <DIR>", "\x82t\x82.txt", ""}));
        term->push_key(keys::enter);
    });
    then([&] {
        // The two Japanese characters have no CP437 glyph. Each gives one question mark, not one
        // for each of its three bytes.
        EXPECT_EQ(rows(3), shown({"ARJ ROOT <DIR>", "??.txt", ""}));
        EXPECT_EQ(path_line(), padded("\x82t\x82\\", 51));
        term->push_keys({keys::end, keys::enter});
    });
    EXPECT_EQ(run(), 5);
    // The question marks are for display only; arj has to find the entry by its stored name.
    EXPECT_STREQ(session_state.file_list, "\xC3\xA9t\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC.txt");

    // Marked, the list file gets the stored bytes too.
    script.clear();
    // This run starts at the root again, where End is the accented file and not the directory of
    // the same name.
    then_keys({keys::end, keys::space, keys::enter});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(list_file(), "\xC3\xA9t\xC3\xA9.txt\n");
}

TEST_F(archive_browser_test, names_from_dos_keep_their_cp437_bytes) {
    // 82 and 81 hex are accented letters in CP437 but not valid UTF-8 on their own. The names must
    // pass unchanged to the list, the path line and file_list.
    write_archive(arj_bytes::archive({"\x82t\x82/\x81.TXT"}));
    then([&] {
        EXPECT_EQ(rows(1), shown({"\x82t\x82 <DIR>"}));
        term->push_key(keys::enter);
    });
    then([&] {
        EXPECT_EQ(path_line(), padded("\x82t\x82\\", 51));
        EXPECT_EQ(rows(2), shown({"ARJ ROOT <DIR>", "\x81.TXT"}));
        term->push_keys({keys::end, keys::enter});
    });
    EXPECT_EQ(run(), 5);
    EXPECT_STREQ(session_state.file_list, "\x82t\x82/\x81.TXT");
}

} // namespace
