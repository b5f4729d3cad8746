// The mouse in a terminal: SGR reports as tmux passes them to the program
// (send-keys of the raw bytes), on the menu bar, a pull-down and the
// directory browser. A click acts on the cell it points at; motion does nothing.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kv_test::bar_text;
using kv_test::continue_text;

// SGR reports (1006): a press and its release, and motion with no button down.
std::string click(int row, int column, int button = 0) {
    const std::string at =
        std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row);
    return "\x1b[<" + at + "M\x1b[<" + at + "m";
}
std::string motion(int row, int column) {
    return "\x1b[<35;" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

bool same_cells(const std::vector<kv_e2e::screen_cell>& a,
                const std::vector<kv_e2e::screen_cell>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].ch != b[i].ch || a[i].fg != b[i].fg || a[i].bg != b[i].bg) return false;
    return true;
}

class mouse_e2e : public kv_test::tmux_fixture {
  protected:
    mouse_e2e() : tmux_fixture("kv_mouse_") {}
    void send(const std::string& reports) { s().send_text(reports); }
    // The browser's highlighted list row (screen rows 3 to 23), -1 for none.
    int highlighted_row() {
        const std::vector<kv_e2e::screen_cell> cells = s().cells();
        for (int r = 3; r <= 23; ++r)
            if (cells[static_cast<std::size_t>((r - 1) * 80 + 2)].bg == 0) return r;
        return -1;
    }
};

// "Config" is columns 61 to 68 of the bar; the bar starts on Fast.
TEST_F(mouse_e2e, a_click_on_config_opens_config_and_a_click_on_a_line_chooses_it) {
    start_with({}, bar_text);
    send(click(1, 64));
    expect_screen(" Configure display ");
    EXPECT_EQ(s().screen_text().find(" ARJ Fast Operations "), std::string::npos);
    // "Shadows", the third line of the pull-down at (2, 50).
    send(click(5, 56));
    expect_screen(" Menu Shadow Control ");
    send(click(12, 70, 2)); // the right button: Esc
    s().wait_settle();
    ASSERT_EQ(s().screen_text().find(" Menu Shadow Control "), std::string::npos)
        << s().screen_text();
    // With the pull-down open, a click on "List" on the bar opens List.
    send(click(1, 38));
    expect_screen(" List files in archive ");
    EXPECT_EQ(s().screen_text().find(" Configure display "), std::string::npos);
    send(click(12, 70, 2));
    s().wait_settle();
    keys({"End", "Enter"});
    expect_screen(" Quit? ");
    keys({"y", "Enter"});
    EXPECT_EQ(s().wait_exit(), 0);
}

TEST_F(mouse_e2e, motion_alone_changes_nothing_on_screen) {
    start_with({}, bar_text);
    ASSERT_TRUE(s().wait_settle());
    const std::vector<kv_e2e::screen_cell> before = s().cells();
    std::string sweep;
    for (int column = 75; column >= 4; --column)
        sweep += motion(1, column);
    for (int row = 1; row <= 25; ++row)
        sweep += motion(row, 40);
    send(sweep);
    ASSERT_TRUE(s().wait_settle());
    EXPECT_TRUE(same_cells(s().cells(), before)) << s().screen_text();
    // The program read them and still answers where the pointer is.
    send(click(1, 38));
    expect_screen(" List files in archive ");
}

// Fast > "List ARJ contents" shows the directory browser for the archive:
// ".", ".." and then A.ARJ and B.ARJ on screen rows 5 and 6.
TEST_F(mouse_e2e, a_click_on_a_browser_row_moves_there_and_a_second_click_takes_it) {
    kv_test::write_file((work_ / "note.txt").string(), "mouse\n");
    arj("a A.ARJ note.txt");
    arj("a B.ARJ note.txt");
    start_with({}, bar_text);
    send(click(1, 18)); // Fast
    expect_screen(" ARJ Fast Operations ");
    send(click(6, 20)); // "List ARJ contents"
    wait_browser();
    ASSERT_NE(s().row(6).find("\u2502B.ARJ  "), std::string::npos) << s().screen_text();
    EXPECT_EQ(highlighted_row(), 3);
    send(click(6, 10));
    ASSERT_TRUE(s().wait_settle());
    EXPECT_EQ(highlighted_row(), 6) << s().screen_text();
    // Motion over the rows and six columns left across them moves nothing.
    const std::vector<kv_e2e::screen_cell> moved = s().cells();
    std::string sweep;
    for (int row = 3; row <= 23; ++row)
        sweep += motion(row, 12);
    for (int column = 18; column >= 12; --column)
        sweep += motion(5, column);
    send(sweep);
    ASSERT_TRUE(s().wait_settle());
    EXPECT_TRUE(same_cells(s().cells(), moved)) << s().screen_text();
    send(click(6, 10)); // the cursor's row: taken, as Enter
    const std::string out = finish_arj();
    EXPECT_NE(out.find("B.ARJ"), std::string::npos) << out;
    EXPECT_NE(out.find("note.txt"), std::string::npos) << out;
}

} // namespace
