// The Config pull-down in a terminal: settings changed, written to the file,
// and in force when the program starts again.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using kv_test::bar_text;
using kv_test::read_file;

class config_menu_e2e : public kv_test::tmux_fixture {
  protected:
    config_menu_e2e() : tmux_fixture("kv_cfgmenu_") {}
};

// Bright red border lines, double outline, Write to file, Quit; the next run
// reads them back from KIVOTAL.CFG in the user's configuration directory.
TEST_F(config_menu_e2e, written_settings_frame_the_next_banner) {
    // No file found: written into the user's configuration directory.
    const std::filesystem::path file = home_ / ".config" / "kivotal" / "KIVOTAL.CFG";
    start_with({}, bar_text);
    keys({"c", "Enter"});
    expect_screen(" Configure display ");
    line(1); // Colors
    expect_screen(" Colors ");
    line(2); // Border lines
    expect_screen("Bright brown (yellow)");
    line(13); // Bright red
    ASSERT_EQ(s().screen_text().find("Bright brown (yellow)"), std::string::npos);
    EXPECT_EQ(s().cell(5, 52).fg, 12) << "Colors drawn anew in the new colour";
    keys({"Escape"});
    s().wait_settle();
    line(2); // Line styles
    expect_screen(" Box Outline ");
    line(2); // Double line
    EXPECT_EQ(s().cell(2, 50).ch, U'╔') << s().screen_text();
    line(7); // Write to file
    expect_screen("Writing new KIVOTAL.CFG");
    // The file is written once the notice has gone.
    for (int i = 0; i < 50 && s().screen_text().find("Writing new") != std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(s().wait_settle());
    ASSERT_EQ(s().screen_text().find("Writing new"), std::string::npos);
    EXPECT_EQ(read_file(file.string()), "12 0 0 0 7 15 7 0 1 2 2 EDIT.COM ");
    keys({"Escape"});
    s().wait_settle();
    keys({"End", "Enter"});
    expect_screen(" Quit? ");
    keys({"y", "Enter"});
    ASSERT_EQ(s().wait_exit(), 0);

    kv_e2e::options o; // with the banner this time
    o.workdir = work_.string();
    o.home = home_.string();
    session_ = std::make_unique<kv_e2e::tmux_session>(o);
    ASSERT_TRUE(session_->started()) << session_->error();
    expect_screen("KIVOTAL version 1.01");
    const kv_e2e::screen_cell corner = s().cell(10, 22);
    EXPECT_EQ(corner.ch, U'╔') << s().screen_text();
    EXPECT_EQ(corner.fg, 12);
    EXPECT_EQ(corner.bg, 7);
    EXPECT_EQ(s().cell(11, 22).ch, U'║');
    EXPECT_EQ(s().cell(11, 22).fg, 12);
    EXPECT_EQ(read_file(file.string()), "12 0 0 0 7 15 7 0 1 2 2 EDIT.COM ");
    EXPECT_FALSE(std::filesystem::exists(work_ / "KIVOTAL.CFG"));
}

} // namespace
