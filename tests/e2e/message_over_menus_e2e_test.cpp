// A message in continue mode in a terminal: once its key is pressed, the menu
// bar, the backdrop and the browser under it show again, colours and all.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kv_test::bar_text;
using kv_test::write_file;

const char* const refused = "Archive: A name with a double quote cannot go to ARJ";

class message_over_menus_e2e : public kv_test::tmux_fixture {
  protected:
    message_over_menus_e2e() : tmux_fixture("kv_msgmenus_") {}
};

// Where two captures differ in a character or a colour, as "row,column" lines.
std::string differences(const std::vector<kv_e2e::screen_cell>& a,
                        const std::vector<kv_e2e::screen_cell>& b) {
    std::string out;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].ch != b[i].ch || a[i].fg != b[i].fg || a[i].bg != b[i].bg)
            out += std::to_string(i / 80 + 1) + "," + std::to_string(i % 80 + 1) + "\n";
    return out;
}

TEST_F(message_over_menus_e2e, the_browser_comes_back_over_the_bar_and_the_backdrop) {
    write_file(work_ / "a\"b.arj", "x\n");
    start_with({}, bar_text);
    keys({"Enter"});
    expect_screen(" ARJ Fast Operations ");
    line(2); // Extract
    wait_browser();
    const std::vector<kv_e2e::screen_cell> browser = s().cells();
    const std::string bar_row = s().row(1);
    ASSERT_NE(bar_row.find(bar_text), std::string::npos);
    ASSERT_NE(s().row(5).find("a\"b.arj"), std::string::npos) << s().screen_text();

    keys({"End", "Enter"});
    expect_screen(refused);
    keys({"Enter"});
    ASSERT_TRUE(s().wait_settle());
    ASSERT_EQ(s().screen_text().find(refused), std::string::npos) << s().screen_text();
    EXPECT_EQ(s().row(1), bar_row) << s().screen_text();
    EXPECT_EQ(s().cell(25, 80).ch, U'▓');
    EXPECT_EQ(s().cell(9, 60).ch, U'▓'); // between the browser's boxes
    EXPECT_EQ(differences(s().cells(), browser), "") << s().screen_text();

    keys({"Escape"});
    expect_screen(" ARJ Fast Operations ");
    EXPECT_EQ(s().row(1), bar_row);
    EXPECT_EQ(s().cell(12, 40).ch, U'▓') << s().screen_text(); // where the browser stood
    EXPECT_TRUE(s().running());
}

} // namespace
