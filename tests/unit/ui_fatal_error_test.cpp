// The fatal error report in its three modes, and without a usable terminal.
#include "ui/fatal_error.h"

#include "tests/support/colour_roles.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"
#include "ui_test_support.h"

#include <string>

using platform::cell_attr;
using platform::cell_char;
using platform::row_text;

namespace {

// The report draws, waits for a key and then throws, clears or puts the screen back, so the box
// can only be examined during the wait. A test calls watch_box() before fatal_error(), and
// afterwards checks these recorded fields, next to the live terminal for the state left behind.
class fatal_ui : public ui_screen {
  protected:
    // Notes the box as it stands when the report waits for its key.
    void watch_box() {
        // The hook runs when the scripted input is used up, here inside the report's own wait. It
        // copies the screen first and then supplies the one key that lets the report go on.
        term->on_input_exhausted = [this] {
            // Later waits change nothing, so the fields keep the first wait's box and no further
            // key is supplied.
            if (waited) return;
            waited = true;
            // The box spans columns 10 to 69, so 58 cells lie between its corners. The 21
            // characters of the title leave 37 for the line, 18 before and 19 after it, hence
            // columns 29 to 49.
            title = row_text(10, 29, 49);
            message = row_text(11, 12, 67);
            footer = row_text(12, 30, 49);
            message_attr = cell_attr(11, 12);
            corner = cell_char(10, 10);
            shadow_attr = cell_attr(13, 12);
            frame = snapshot();
            term->push_key('x');
        };
    }
    bool waited = false;
    std::string title, message, footer;
    std::uint8_t message_attr = 0, corner = 0, shadow_attr = 0;
    std::vector<std::uint8_t> frame; // the screen as the report waits
};

constexpr const char* exit_lines = "KIVOTAL exited on fatal error...\n"
                                   "Error noted! Directory: Failed to make temporary directory\n";

// In this mode fatal_error() leaves by the exception platform::headless_exit, which carries the
// exit code, so the checks can run after the program's supposed end.
TEST_F(fatal_ui, exit_mode_shows_the_box_then_ends_with_code_1) {
    watch_box();
    try {
        fatal_error("Directory: Failed to make temporary directory", fatal_exit);
        FAIL() << "returned";
    } catch (const platform::headless_exit& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_TRUE(waited);
    EXPECT_SCREEN({10, 10, 12, 69}, R"(
┌────────────────── Fatal KIVOTAL error ───────────────────┐
│ Directory: Failed to make temporary directory            │
└─────────────────── Any key to exit... ───────────────────┘
)",
                  frame.data());
    // The area is one row and two columns larger than the box, to take in the shadow: it starts at
    // row 11 on the right and at column 12 below.
    EXPECT_SCREEN_ROLES({10, 10, 13, 71}, kv_test::role::legend, R"(
bbbbbbbbbbbbbbbbbbbtttttttttttttttttttttbbbbbbbbbbbbbbbbbbbb??
bbnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbss
bbbbbbbbbbbbbbbbbbbbppppppppppppppppppppbbbbbbbbbbbbbbbbbbbbss
??ssssssssssssssssssssssssssssssssssssssssssssssssssssssssssss
)",
                        frame.data());
    EXPECT_EQ(term->mode, platform::video_mode_user); // the terminal is given back
    EXPECT_TRUE(platform::cursor().visible);
    EXPECT_EQ(term->console, std::string("\f") + exit_lines); // cleared, then the two lines
}

TEST_F(fatal_ui, restart_mode_throws_the_restart_request) {
    watch_box();
    // Hidden first, so that the visible cursor at the end shows that the report turned it on.
    platform::cursor_hide();
    EXPECT_THROW(fatal_error("Archive: Bad header", fatal_restart), fatal_restart_request);
    EXPECT_TRUE(waited);
    EXPECT_EQ(message.substr(0, 19), "Archive: Bad header");
    EXPECT_EQ(term->mode, platform::video_mode_user);
    EXPECT_TRUE(platform::cursor().visible);
    EXPECT_EQ(term->console, "\f");
}

// Over the menus the box is taken down again: every cell, the text window,
// position and colours, and the cursor as they were, whatever the caller left.
TEST_F(fatal_ui, continue_mode_over_the_menus_puts_back_what_was_under_the_box) {
    struct caller_state {
        const char* label;
        platform::text_window_rect window;
        int row, column, color, background;
        bool cursor_shown;
    };
    const caller_state cases[] = {
        {"a browser's list window, cursor hidden", {3, 3, 23, 24}, 4, 7, 14, 1, false},
        {"the whole screen, cursor shown", {1, 1, 25, 80}, 25, 80, 0, 7, true},
    };
    for (const caller_state& c : cases) {
        SCOPED_TRACE(c.label);
        // The framework runs SetUp() once for the whole test, so each further case has to ask for
        // a fresh screen itself.
        SetUp();
        // The menu bar, the backdrop and a box over the pattern.
        fill_rect_char(2, 1, 25, 80, 0xB2);
        platform::text_color(0);
        platform::text_background(7);
        blank_rect(1, 1, 1, 80);
        draw_box(2, 2, 24, 23);
        const auto before = snapshot();
        platform::text_window(c.window.top, c.window.left, c.window.bottom, c.window.right);
        platform::text_goto(c.row, c.column);
        platform::text_color(c.color);
        platform::text_background(c.background);
        if (!c.cursor_shown) platform::cursor_hide();
        // One fixture object serves both cases. Left true from the first, it would make the hook
        // return at once in the second and give the report no key.
        waited = false;
        watch_box();

        fatal_error("Archive: Can't open requested file", fatal_continue);

        EXPECT_TRUE(waited);
        EXPECT_EQ(corner, 0xDA); // at (10, 10) on the screen, not in the caller's window
        EXPECT_EQ(title, " Fatal KIVOTAL error ");
        EXPECT_EQ(message.substr(0, 34), "Archive: Can't open requested file");
        EXPECT_TRUE(snapshot() == before);
        const platform::text_window_rect window = platform::text_window_now();
        EXPECT_EQ(window.top, c.window.top);
        EXPECT_EQ(window.left, c.window.left);
        EXPECT_EQ(window.bottom, c.window.bottom);
        EXPECT_EQ(window.right, c.window.right);
        EXPECT_EQ(platform::text_row(), c.row);
        EXPECT_EQ(platform::text_column(), c.column);
        EXPECT_EQ(platform::text_color_now(), c.color);
        EXPECT_EQ(platform::text_background_now(), c.background);
        EXPECT_EQ(platform::cursor().visible, c.cursor_shown);
        EXPECT_EQ(term->mode, platform::video_mode_colour_text);
        // Nothing goes to the console, not even the clearing: the full screen was never given up.
        EXPECT_EQ(term->console, "");
    }
}

// After a child the terminal was given back and no menus stand under the box:
// the full screen stays, cleared, for the menus drawn next.
TEST_F(fatal_ui, continue_mode_after_a_child_returns_on_a_cleared_full_screen) {
    platform::set_video_mode(platform::video_mode_user);
    platform::cursor_hide();
    watch_box();
    fatal_error("Archive: Can't open requested file", fatal_continue);
    EXPECT_TRUE(waited);
    EXPECT_EQ(corner, 0xDA);
    EXPECT_EQ(message.substr(0, 34), "Archive: Can't open requested file");
    EXPECT_EQ(term->mode, platform::video_mode_colour_text);
    EXPECT_EQ(row_text(11, 1, 80), std::string(80, ' '));
    EXPECT_TRUE(all_attr(1, 1, 25, 80, 0x07));
    EXPECT_TRUE(platform::cursor().visible);
    EXPECT_EQ(term->console, "");
    // The menus can be drawn again at once.
    screen_save saved = save_screen(1, 1, 3, 3);
    EXPECT_NE(saved, nullptr);
}

// 70 characters meet the 56 cells of columns 12 to 67, so the last 14 are dropped.
TEST_F(fatal_ui, message_is_cut_to_the_box) {
    watch_box();
    const std::string long_message(70, 'm');
    fatal_error(long_message.c_str(), fatal_continue);
    EXPECT_EQ(message, std::string(56, 'm'));
}

TEST_F(fatal_ui, given_back_terminal_comes_back_for_the_box) {
    platform::set_video_mode(platform::video_mode_user);
    watch_box();
    EXPECT_THROW(fatal_error("Archive: Header CRC error", fatal_restart), fatal_restart_request);
    EXPECT_TRUE(waited);
    EXPECT_EQ(corner, 0xDA);
}

TEST_F(fatal_ui, without_a_terminal_only_the_two_lines_and_code_1) {
    // With the full screen refused, the report has no place for a box or a wait, and goes straight
    // to the console lines and the exit.
    term->can_full_screen = false;
    platform::set_video_mode(platform::video_mode_user);
    try {
        paint_rect(1, 1, 1, 1); // any video-buffer operation checks the mode
        FAIL() << "returned";
    } catch (const platform::headless_exit& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_FALSE(waited);
    // No form feed comes first, unlike the exit from a full screen: there was none to clear.
    EXPECT_EQ(term->console, "KIVOTAL exited on fatal error...\n"
                             "Error noted! Video: Not in text mode\n");
}

TEST_F(fatal_ui, monochrome_text_mode_is_a_text_mode) {
    term->colour = false;
    platform::set_video_mode(platform::video_mode_mono_text);
    EXPECT_EQ(platform::bios_video_mode(), 7);
    // Either call would end in the fatal report if mode 7 were refused, so getting past them with
    // an empty console is the proof.
    check_text_mode();
    paint_rect(1, 1, 1, 1);
    EXPECT_EQ(term->console, "");
}

} // namespace
