// A message in continue mode over the menus, through the main loop with the
// real choosers and browsers: once its key is pressed, what was under the box
// (the menu bar, the backdrop, the pull-down, the browser) shows again.
#include "app/main_loop.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "state/session_state.h"
#include "tests/support/headless_steps.h"
#include "tests/support/scratch_dir.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::row_text;
using screen_cells = std::vector<std::uint8_t>;

constexpr std::uint8_t backdrop = 0xB2;
// The fatal box at (10, 10): 3 rows of 60 columns, with its shadow.
constexpr int box_top = 10, box_left = 10, box_bottom = 13, box_right = 71;

screen_cells snapshot() {
    const std::uint8_t* cells = platform::video_buffer();
    return {cells, cells + platform::video_buffer_bytes};
}

// Whether a and b hold the same cells outside the fatal box and its shadow.
bool same_around_the_box(const screen_cells& a, const screen_cells& b) {
    for (int r = 1; r <= platform::screen_rows; ++r)
        for (int c = 1; c <= platform::screen_columns; ++c) {
            if (r >= box_top && r <= box_bottom && c >= box_left && c <= box_right) continue;
            const std::size_t at = static_cast<std::size_t>((r - 1) * 80 + (c - 1)) * 2;
            if (a[at] != b[at] || a[at + 1] != b[at + 1]) return false;
        }
    return true;
}

class message_over_menus : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = &platform::use_headless();
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, backdrop);
        start_ = platform::current_directory();
        ASSERT_TRUE(platform::change_directory(scratch_.path()));
        field_set(session_state.start_dir, scratch_.path().c_str());
        session_state.start_drive = 3;
        steps_.attach(*screen_);
    }
    void TearDown() override {
        steps_.detach();
        platform::change_directory(start_);
    }
    void then(std::function<void(platform::headless_backend&)> step) {
        steps_.then(std::move(step));
    }

    kv_test::scratch_dir scratch_{"kv_msgmenus_"};
    std::string start_;
    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
};

// Fast > Extract, the archive a"b.arj chosen in the browser: refused, and the
// browser comes back over the menus, not over a cleared screen.
TEST_F(message_over_menus, the_double_quote_refusal_gives_the_browser_back_over_the_menus) {
    platform::append_line(scratch_.at("a\"b.arj"), "x");
    screen_cells menus, browser;
    session_state.menu_bar_item = 2;
    screen_->push_keys({keys::enter, keys::down}); // Fast, onto "Extract"
    then([&](platform::headless_backend& s) {
        menus = snapshot();
        s.push_key(keys::enter);
    });
    then([&](platform::headless_backend& s) {
        ASSERT_NE(row_text(5, 3, 22).find("a\"b.arj"), std::string::npos) << row_text(5);
        browser = snapshot();
        s.push_keys({keys::end, keys::enter});
    });
    then([&](platform::headless_backend& s) {
        EXPECT_EQ(row_text(11, 12, 63), "Archive: A name with a double quote cannot go to ARJ");
        EXPECT_TRUE(same_around_the_box(snapshot(), menus)); // the browser has gone
        s.push_key(keys::enter);
    });
    then([&](platform::headless_backend& s) {
        EXPECT_TRUE(snapshot() == browser) << row_text(1) << "\n" << row_text(25);
        EXPECT_FALSE(platform::cursor().visible);
        s.push_key(keys::esc);
    });
    then([&](platform::headless_backend& s) {
        EXPECT_TRUE(snapshot() == menus) << row_text(1) << "\n" << row_text(25);
        s.push_key(keys::esc);
    });
    main_loop_pass();
    EXPECT_TRUE(steps_.all_ran());
    EXPECT_EQ(session_state.archive_name[0], '\0');
}

// Add > Freshen on an archive that does not open: the box shows over the
// archive browser, and after its key the pull-down is back on the menus.
TEST_F(message_over_menus, an_archive_that_does_not_open_gives_the_menus_back) {
    field_set(session_state.preselected_archive, scratch_.at("none.arj").c_str());
    screen_cells menus;
    session_state.menu_bar_item = 3;
    screen_->push_keys({keys::enter, keys::down}); // Add, onto "Freshen archive"
    then([&](platform::headless_backend& s) {
        menus = snapshot();
        s.push_key(keys::enter);
    });
    then([&](platform::headless_backend& s) {
        EXPECT_EQ(row_text(11, 12, 45), "Archive: Can't open requested file");
        const screen_cells now = snapshot(); // the menu bar row stays in sight
        EXPECT_TRUE(std::equal(now.begin(), now.begin() + 160, menus.begin())) << row_text(1);
        EXPECT_EQ(platform::cell_char(2, 2), 0xDA); // the browser's panel
        EXPECT_NE(row_text(7, 27, 77).find("ARJ ROOT\\"), std::string::npos);
        s.push_key(keys::enter);
    });
    then([&](platform::headless_backend& s) {
        EXPECT_TRUE(snapshot() == menus) << row_text(1) << "\n" << row_text(25);
        s.push_key(keys::esc);
    });
    main_loop_pass();
    EXPECT_TRUE(steps_.all_ran());
}

} // namespace
