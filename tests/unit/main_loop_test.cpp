// The main loop on the headless screen: the menu bar, its first item, Quit with
// the leave-where popup, and the pull-downs opening at their places.
#include "app/main_loop.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "state/session_state.h"
#include "tests/support/colour_roles.h"
#include "tests/support/headless_steps.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::cell_attr;
using platform::cell_char;
using platform::row_text;

constexpr std::uint8_t corner_single = 0xDA; // top-left of a single-line box
constexpr std::uint8_t backdrop = 0xB2;

class main_loop_test : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = &platform::use_headless();
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, backdrop);
        field_set(session_state.start_dir, platform::current_directory().c_str());
        session_state.start_drive = 3;
        steps_.attach(*screen_);
    }
    // Runs when the program next waits for input with nothing scripted.
    void then(std::function<void(platform::headless_backend&)> step) {
        steps_.then(std::move(step));
    }
    void press(std::initializer_list<std::uint16_t> codes) { screen_->push_keys(codes); }

    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
};

TEST_F(main_loop_test, esc_on_the_bar_highlights_quit_and_a_second_esc_does_not_quit) {
    press({keys::esc});
    main_loop_pass();
    EXPECT_EQ(session_state.menu_bar_item, 10);
    then([](platform::headless_backend& s) {
        // " Quit " at columns 69 to 74 is highlighted, its Q in the letter colour.
        EXPECT_SCREEN({1, 69, 1, 75}, " Quit");
        EXPECT_SCREEN_ROLES({1, 69, 1, 75}, kv_test::role::legend, "BHBBBBn");
        s.push_key(keys::esc);
    });
    main_loop_pass();
    EXPECT_EQ(session_state.quit_requested, 0);
    EXPECT_EQ(session_state.menu_bar_item, 10);
}

TEST_F(main_loop_test, esc_in_archive_first_order_leaves_the_item_for_the_bar) {
    session_state.display.selection_order = 1;
    field_set(session_state.preselected_archive, "/tmp/x.arj"); // no chooser before the bar
    press({keys::esc});
    main_loop_pass();
    EXPECT_EQ(session_state.menu_bar_item, 0);
}

TEST_F(main_loop_test, quit_yes_without_moving_quits_at_once) {
    session_state.menu_bar_item = 10;
    press({keys::enter});
    then([](platform::headless_backend& s) {
        // " Quit? " opens under the bar at (2, 65).
        EXPECT_SCREEN({2, 65, 5, 75}, R"(
┌─ Quit? ─┐
│ No      │
│ Yes     │
└─────────┘
)");
        s.push_keys({'y', keys::enter});
    });
    main_loop_pass();
    EXPECT_EQ(session_state.quit_requested, 1);
}

TEST_F(main_loop_test, quit_no_or_esc_stays) {
    for (const std::uint16_t answer : {std::uint16_t{keys::enter}, std::uint16_t{keys::esc}}) {
        session_state.menu_bar_item = 10;
        press({keys::enter, answer});
        main_loop_pass();
        EXPECT_EQ(session_state.quit_requested, 0);
    }
}

class quit_after_moving : public main_loop_test {
  protected:
    void SetUp() override {
        main_loop_test::SetUp();
        ASSERT_TRUE(platform::make_directory(start_ + "/elsewhere"));
        // Started in start_, moved on to start_/elsewhere.
        field_set(session_state.start_dir, start_.c_str());
        ASSERT_TRUE(platform::change_directory(start_ + "/elsewhere"));
        session_state.menu_bar_item = 10;
    }
    void TearDown() override {
        platform::change_directory("/");
        scratch_.remove();
    }
    // Quit, Yes; then answers in the leave-where popup.
    void answer(std::initializer_list<std::uint16_t> codes) {
        press({keys::enter, 'y', keys::enter});
        then([codes](platform::headless_backend& s) {
            EXPECT_SCREEN({10, 24, 13, 57}, R"(
┌──────────── Choose ────────────┐
│ Original load directory        │
│ Current working directory      │
└─ Enter to exit, Esc to cancel ─┘
)");
            s.push_keys(codes);
        });
        main_loop_pass();
    }
    kv_test::scratch_dir scratch_{"kv_quit_"};
    std::string start_ = scratch_.path();
};

TEST_F(quit_after_moving, esc_in_the_leave_where_popup_stays) {
    answer({keys::esc});
    EXPECT_EQ(session_state.quit_requested, 0);
    EXPECT_EQ(platform::current_directory(), start_ + "/elsewhere");
    EXPECT_EQ(cell_char(10, 24), backdrop); // the popup was closed
}

TEST_F(quit_after_moving, original_load_directory_goes_back_and_quits) {
    answer({keys::enter});
    EXPECT_EQ(session_state.quit_requested, 1);
    EXPECT_EQ(platform::current_directory(), start_);
}

TEST_F(quit_after_moving, current_working_directory_stays_and_quits) {
    answer({keys::down, keys::enter});
    EXPECT_EQ(session_state.quit_requested, 1);
    EXPECT_EQ(platform::current_directory(), start_ + "/elsewhere");
}

// The comparison is of the whole path: a start directory that only shares the
// beginning of the current one is another place.
TEST_F(quit_after_moving, a_longer_path_with_the_same_beginning_is_another_place) {
    std::string deep = start_ + "/" + std::string(70, 'd');
    ASSERT_TRUE(platform::make_directory(deep));
    ASSERT_TRUE(platform::make_directory(deep + "/x"));
    field_set(session_state.start_dir, (deep + "/x").c_str());
    ASSERT_TRUE(platform::change_directory(deep));
    answer({keys::esc});
    EXPECT_EQ(session_state.quit_requested, 0);
}

TEST_F(main_loop_test, first_item_shows_the_credits_box_until_a_key) {
    press({keys::home, keys::enter});
    then([](platform::headless_backend& s) {
        EXPECT_SCREEN({2, 2, 13, 29}, R"(
┌──────────────────────────┐
│   KIVOTAL Version 1.01   │
│        (c) 2026          │
│     The KIVOTAL team     │
│    Write to the team     │
│    through its project   │
│   All rights reserved    │
│                          │
│ See KIVOTAL.DOC for help │
│    Support Shareware!    │
│                          │
└──  Any key to continue ──┘
)");
        EXPECT_FALSE(platform::cursor().visible);
        s.push_key('x');
    });
    main_loop_pass();
    EXPECT_EQ(session_state.menu_bar_item, 1);
    EXPECT_TRUE(platform::cursor().visible);
    EXPECT_EQ(cell_char(2, 2), backdrop);
    EXPECT_EQ(cell_char(6, 10), backdrop);
}

struct place {
    int item, row, column;
    const char* title;
    const char* first_line;
};

const place places[] = {
    {2, 2, 13, " ARJ Fast Operations ", "Add (make) ARJ file with *.*"},
    {3, 2, 18, " Create/Add/Update archive", "Add"},
    {4, 2, 23, " Get file(s) from  archive ", "Delete file(s) from archive"},
    {5, 2, 32, " List files in archive ", "List files names to screen"},
    {6, 2, 38, " View a file ", "Read a file with LIST.COM"},
    {7, 2, 44, " Misc ARJ commands ", "Backup disk w/ARJ"},
    {8, 2, 47, " DOS Shell commands ", "Convert files with REARJ.EXE"},
    {9, 2, 50, " Configure display ", "Colors"},
    {10, 2, 65, " Quit? ", "No"},
};

TEST_F(main_loop_test, every_pull_down_opens_at_its_place) {
    for (const place& p : places) {
        session_state.menu_bar_item = static_cast<std::int16_t>(p.item);
        press({keys::enter});
        then([p](platform::headless_backend& s) {
            EXPECT_EQ(cell_char(p.row, p.column), corner_single) << p.title;
            EXPECT_EQ(cell_attr(p.row, p.column), kv_test::role::border) << p.title;
            EXPECT_NE(row_text(p.row, p.column, 80).find(p.title), std::string::npos) << p.title;
            const std::string first = row_text(p.row + 1, p.column + 2, 80);
            EXPECT_EQ(first.substr(0, std::string(p.first_line).size()), p.first_line) << p.title;
            s.push_key(keys::esc);
        });
        main_loop_pass();
        EXPECT_EQ(cell_char(p.row, p.column), backdrop) << p.title;
        EXPECT_EQ(session_state.quit_requested, 0);
    }
}

TEST_F(main_loop_test, left_from_a_pull_down_reopens_the_neighbour) {
    session_state.menu_bar_item = 5;
    press({keys::enter, keys::left});
    main_loop_pass();
    EXPECT_EQ(session_state.menu_bar_item, 4);
    EXPECT_EQ(session_state.menu_reopen, 1);
    then([](platform::headless_backend& s) {
        // The bar did not wait: the Extract pull-down is open already.
        EXPECT_EQ(cell_char(2, 23), corner_single);
        EXPECT_NE(row_text(2, 23, 80).find(" Get file(s) from  archive "), std::string::npos);
        EXPECT_EQ(cell_char(3, 58), backdrop); // the List box is gone
        s.push_key(keys::esc);
    });
    main_loop_pass();
    EXPECT_EQ(session_state.menu_reopen, 0);
    EXPECT_EQ(session_state.menu_bar_item, 4);
}

// Left and Right in any pull-down go along the bar past the program's own
// entry: Left from Fast wraps to Quit, Right from Quit to Fast.
TEST_F(main_loop_test, sideways_moves_wrap_past_the_first_item) {
    struct move {
        std::int16_t from;
        std::uint16_t key;
        std::int16_t to;
    };
    const move moves[] = {{2, keys::left, 10},  {10, keys::right, 2}, {3, keys::right, 4},
                          {9, keys::right, 10}, {10, keys::left, 9},  {8, keys::left, 7}};
    for (const move& m : moves) {
        session_state.menu_bar_item = m.from;
        session_state.menu_reopen = 0;
        press({keys::enter, m.key});
        main_loop_pass();
        EXPECT_EQ(session_state.menu_bar_item, m.to) << m.from;
        EXPECT_EQ(session_state.menu_reopen, 1) << m.from;
        EXPECT_EQ(session_state.quit_requested, 0);
    }
}

// A line whose command is not composed here brings the same pull-down back,
// on the line chosen, with the archive name emptied.
TEST_F(main_loop_test, a_line_without_a_command_shows_the_pull_down_again) {
    session_state.menu_bar_item =
        8; // Shell: "Edit file(s) from an archive", its browser left with Esc
    press({keys::enter, keys::down, keys::enter, keys::esc});
    then([](platform::headless_backend& s) {
        EXPECT_EQ(cell_char(2, 47), corner_single);
        // The second line holds the bar now.
        EXPECT_EQ(cell_attr(4, 50), kv_test::role::menu_bar);
        EXPECT_EQ(session_state.archive_name[0], '\0');
        s.push_key(keys::esc);
    });
    main_loop_pass();
    EXPECT_EQ(session_state.quit_requested, 0);
}

// "Restore previous" leaves the Config pull-down for the bar.
TEST_F(main_loop_test, config_choice_goes_back_to_the_bar) {
    session_state.menu_bar_item = 9;
    press({keys::enter, 'r', keys::enter});
    main_loop_pass();
    EXPECT_EQ(cell_char(2, 50), backdrop);
    EXPECT_EQ(session_state.menu_bar_item, 9);
}

TEST_F(main_loop_test, letters_move_along_the_bar) {
    press({'e', keys::enter});
    then([](platform::headless_backend& s) {
        EXPECT_EQ(cell_char(2, 23), corner_single); // Extract
        s.push_key(keys::esc);
    });
    main_loop_pass();
    EXPECT_EQ(session_state.menu_bar_item, 4);
}

// The mouse points where it is: "Config" (columns 61 to 68 of row 1) opens
// Config, whatever item the bar was on.
TEST_F(main_loop_test, a_click_on_config_opens_config) {
    session_state.menu_bar_item = 2;
    screen_->push_click(1, 64);
    then([](platform::headless_backend& s) {
        EXPECT_EQ(cell_char(2, 50), corner_single); // " Configure display "
        EXPECT_SCREEN({3, 52, 3, 57}, "Colors");
        s.push_click(3, 60, platform::mouse_click::right); // Esc
    });
    main_loop_pass();
    EXPECT_EQ(session_state.menu_bar_item, 9);
    EXPECT_EQ(cell_char(2, 50), backdrop);
}

// With a pull-down open, a click on another bar item closes it and opens that one.
TEST_F(main_loop_test, a_click_on_the_bar_under_a_pull_down_opens_the_item_clicked) {
    session_state.menu_bar_item = 2;
    screen_->push_click(1, 64); // Config
    then([](platform::headless_backend& s) {
        EXPECT_EQ(cell_char(2, 50), corner_single);
        s.push_click(1, 38); // List
    });
    main_loop_pass();
    EXPECT_EQ(cell_char(2, 50), backdrop) << "Config closed";
    then([](platform::headless_backend& s) {
        EXPECT_EQ(cell_char(2, 32), corner_single); // List
        EXPECT_EQ(cell_char(3, 70), backdrop) << "Config is not under it";
        s.push_click(12, 70, platform::mouse_click::right);
    });
    main_loop_pass();
    EXPECT_EQ(session_state.menu_bar_item, 5);
    EXPECT_EQ(cell_char(2, 32), backdrop);
}

TEST_F(main_loop_test, motion_over_the_bar_opens_nothing) {
    session_state.menu_bar_item = 2;
    std::vector<std::uint8_t> drawn;
    then([&](platform::headless_backend& s) {
        const std::uint8_t* cells = platform::video_buffer();
        drawn.assign(cells, cells + platform::video_buffer_bytes);
        for (int column = 70; column >= 16; column -= 6)
            s.push_mouse_motion(1, column);
    });
    then([&](platform::headless_backend& s) {
        const std::uint8_t* cells = platform::video_buffer();
        EXPECT_EQ(std::vector<std::uint8_t>(cells, cells + platform::video_buffer_bytes), drawn);
        s.push_key(keys::esc);
    });
    main_loop_pass();
    EXPECT_EQ(session_state.quit_requested, 0);
}

} // namespace
