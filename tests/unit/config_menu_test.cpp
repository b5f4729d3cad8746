// The Config pull-down on the headless screen: its popups and lists at their
// places, the settings each line stores, the editor box, taking the saved
// settings back and writing them, also when the file cannot be written.
#include "app/config_file.h"
#include "app/config_menu.h"
#include "app/main_loop.h"
#include "platform/console/text_output.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "platform/programs/user_dirs.h"
#include "state/session_state.h"
#include "tests/support/colour_roles.h"
#include "tests/support/files.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/saved_cwd_path.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using kv_test::pick_row;
using kv_test::read_file;
using kv_test::write_file;
using platform::cell_attr;
using platform::cell_char;
using platform::row_text;

constexpr std::uint8_t backdrop = 0xB2;
constexpr std::uint8_t backdrop_attr = 0x2D; // none of the menus' attributes

// Lines of the pull-down.
enum : int { colors = 1, line_styles, shadows, order, define_editor, restore, write_file_line };

namespace role = kv_test::role;

// The letters of the colour roles, and the backdrop.
const kv_test::role_legend defaults = [] {
    kv_test::role_legend legend = role::legend;
    legend['.'] = backdrop_attr;
    return legend;
}();

class config_menu_test : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = &platform::use_headless();
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        platform::text_color(backdrop_attr & 0x0F);
        platform::text_background(backdrop_attr >> 4);
        paint_rect(1, 1, 25, 80);
        fill_rect_char(1, 1, 25, 80, backdrop);
        platform::text_color(7);
        platform::text_background(0);
        ASSERT_TRUE(saved_.saved());
        ASSERT_TRUE(platform::make_directory(work_));
        ASSERT_TRUE(platform::change_directory(work_));
        // No configuration file but the ones a test puts down.
        setenv("PATH", scratch_.at("nowhere").c_str(), 1);
        setenv("XDG_CONFIG_HOME", scratch_.at("xdg").c_str(), 1);
        field_set(session_state.start_dir, scratch_.path().c_str());
        steps_.attach(*screen_);
    }
    void TearDown() override {
        steps_.detach();
        screen_->on_tick = nullptr;
        unsetenv("XDG_CONFIG_HOME");
        ASSERT_TRUE(saved_.restore());
    }
    void then(std::function<void(platform::headless_backend&)> step) {
        steps_.then(std::move(step));
    }
    void press(std::initializer_list<std::uint16_t> codes) { screen_->push_keys(codes); }
    // The pull-down, and the lines the test scripted in it; then every step ran.
    sideways_move run() {
        const sideways_move moved = config_menu();
        EXPECT_TRUE(steps_.all_ran()) << steps_.ran() << " of " << steps_.count() << " steps";
        EXPECT_EQ(screen_->pending_events(), 0u);
        return moved;
    }

    kv_test::saved_cwd_path saved_;
    kv_test::scratch_dir scratch_{"kv_cfgmenu_"};
    std::string work_ = scratch_.at("work");
    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
};

// The eleven numbers of the settings, in the order of the file.
std::vector<int> numbers_of(const display_settings& d) {
    return {d.border_color,   d.title_color,      d.choices_color,    d.prompt_color,
            d.hot_text_color, d.hot_letter_color, d.background_color, d.hot_background_color,
            d.shadow_on,      d.line_style,       d.selection_order};
}

TEST_F(config_menu_test, pull_down_and_colors_popup_in_the_default_colours) {
    press({keys::enter});
    then([](platform::headless_backend& s) {
        // The pull-down stays up under the popup.
        EXPECT_SCREEN({2, 50, 4, 74}, R"(
┌── Configure display ──┐
│ Colors                │
│ Line styles           │
)");
        EXPECT_SCREEN({5, 52, 15, 79}, R"(
┌──────── Colors ────────┐▓▓
│ Background             │▓▓
│ Border lines           │▓▓
│ Title                  │▓▓
│ Choices text           │▓▓
│ Prompt                 │▓▓
│ Highlighted letter     │▓▓
│ Highlighted text       │▓▓
│ Highlighted background │▓▓
└─ Up Dn Ltr Enter Esc ──┘▓▓
▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓
)");
        EXPECT_SCREEN_ROLES({5, 52, 15, 79}, defaults, R"(
bbbbbbbbbttttttttbbbbbbbbb..
bHHBBBBBBBBBBBBBBBBBBBBBBbss
bllnnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnnbss
bbpppppppppppppppppppppbbbss
..ssssssssssssssssssssssssss
)");
        s.push_key(keys::esc);
    });
    then([](platform::headless_backend& s) {
        // Esc in Colors: the pull-down again, on its first line, the popup gone.
        EXPECT_SCREEN({2, 50, 11, 76}, R"(
┌── Configure display ──┐▓▓
│ Colors                │▓▓
│ Line styles           │▓▓
│ Shadows               │▓▓
│ Order of selection    │▓▓
│ Define editor         │▓▓
│ Restore previous      │▓▓
│ Write to file         │▓▓
└─ Up Dn Ltr Enter Esc ─┘▓▓
▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓
)");
        EXPECT_EQ(cell_attr(3, 53), role::menu_bar);
        EXPECT_EQ(cell_char(14, 77), backdrop);
        EXPECT_EQ(cell_attr(14, 77), backdrop_attr);
        s.push_key(keys::esc);
    });
    EXPECT_EQ(run(), sideways_move::none);
    EXPECT_STREQ(session_state.command_text, "%");
    EXPECT_EQ(cell_char(2, 50), backdrop);
    EXPECT_EQ(numbers_of(session_state.display), numbers_of(display_settings{}));
}

// Left and Right leave towards the neighbours on the bar, as Esc leaves.
TEST_F(config_menu_test, sideways_keys_go_back_to_the_bar) {
    press({keys::left});
    EXPECT_EQ(run(), sideways_move::left);
    press({keys::down, keys::right});
    EXPECT_EQ(run(), sideways_move::right);
    EXPECT_STREQ(session_state.command_text, "%");
    EXPECT_EQ(cell_char(2, 50), backdrop);
}

// Border lines: the 16-colour list at (8, 54) down to the last row; the part
// of its shadow below the screen is left out.
TEST_F(config_menu_test, sixteen_colour_list_reaches_the_last_row) {
    press({keys::enter});
    then([](platform::headless_backend& s) { pick_row(s, 2); });
    then([](platform::headless_backend& s) {
        // Columns 79 and 80: the shadows of the list and of Colors under it.
        EXPECT_SCREEN({8, 54, 25, 80}, R"(
┌───────────────────────┐▓▓
│ Black                 │▓▓
│ Blue                  │▓▓
│ Green                 │▓▓
│ Cyan                  │▓▓
│ Red                   │▓▓
│ Magenta               │▓▓
│ Brown                 │▓▓
│ White                 │▓▓
│ Bright black (grey)   │▓▓
│ Bright blue           │▓▓
│ Bright green          │▓▓
│ Bright cyan           │▓▓
│ Bright red            │▓▓
│ Bright magenta        │▓▓
│ Bright brown (yellow) │▓▓
│ Bright white          │▓▓
└───────────────────────┘▓▓
)");
        EXPECT_SCREEN_ROLES({8, 54, 25, 80}, defaults, R"(
bbbbbbbbbbbbbbbbbbbbbbbbbs.
bHHBBBBBBBBBBBBBBBBBBBBBbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bllnnnnnnnnnnnnnnnnnnnnnbss
bbbbbbbbbbbbbbbbbbbbbbbbbss
)");
        s.push_key(keys::esc);
    });
    then([](platform::headless_backend& s) {
        // Esc in the list stores nothing; Colors again on Border lines.
        EXPECT_EQ(cell_attr(7, 55), role::menu_bar);
        EXPECT_EQ(cell_char(25, 54), backdrop);
        s.push_keys({keys::esc, keys::esc});
    });
    run();
    EXPECT_EQ(numbers_of(session_state.display), numbers_of(display_settings{}));
}

TEST_F(config_menu_test, eight_colour_list_for_the_backgrounds) {
    press({keys::enter});
    then([](platform::headless_backend& s) { pick_row(s, 8); }); // Highlighted background
    then([](platform::headless_backend& s) {
        // Its shadow falls on Colors, which stays up under it.
        EXPECT_SCREEN({7, 54, 17, 66}, R"(
┌─────────┐s
│ Black   │
│ Blue    │t
│ Green   │
│ Cyan    │ l
│ Red     │ t
│ Magenta │ b
│ Brown   │En
│ White   │▓▓
└─────────┘▓▓
▓▓▓▓▓▓▓▓▓▓▓▓▓
)");
        EXPECT_SCREEN_ROLES({7, 54, 17, 66}, defaults, R"(
bbbbbbbbbbbnn
bHHBBBBBBBbss
bllnnnnnnnbss
bllnnnnnnnbss
bllnnnnnnnbss
bllnnnnnnnbss
bllnnnnnnnbss
bllnnnnnnnbss
bllnnnnnnnbss
bbbbbbbbbbbss
..sssssssssss
)");
        s.push_keys({keys::esc, keys::esc, keys::esc});
    });
    run();
}

// Line k of a list is colour k - 1, stored in the field of the role chosen
// and in no other. The roles' lines are not in the order of the fields.
TEST_F(config_menu_test, each_role_stores_the_colour_of_the_line_chosen) {
    struct case_t {
        const char* name;
        int role, colour_line;
        void (*expect)(display_settings&);
    };
    const case_t cases[] = {
        {"White for Background", 1, 8, [](display_settings& d) { d.background_color = 7; }},
        {"Bright white for Border lines", 2, 16, [](display_settings& d) { d.border_color = 15; }},
        {"Bright red for Title", 3, 13, [](display_settings& d) { d.title_color = 12; }},
        {"Blue for Choices text", 4, 2, [](display_settings& d) { d.choices_color = 1; }},
        {"Bright blue for Prompt", 5, 10, [](display_settings& d) { d.prompt_color = 9; }},
        {"Yellow for Highlighted letter", 6, 15,
         [](display_settings& d) { d.hot_letter_color = 14; }},
        {"Green for Highlighted text", 7, 3, [](display_settings& d) { d.hot_text_color = 2; }},
        {"Red for Highlighted background", 8, 5,
         [](display_settings& d) { d.hot_background_color = 4; }},
        {"Black for Background", 1, 1, [](display_settings& d) { d.background_color = 0; }},
        {"Esc in the list", 2, 0, [](display_settings&) {}},
    };
    for (const case_t& c : cases) {
        session_state.display = display_settings{};
        session_state.display.background_color = 3; // so that White is a change
        display_settings expected = session_state.display;
        c.expect(expected);
        press({keys::enter});
        pick_row(*screen_, c.role);
        if (c.colour_line == 0)
            press({keys::esc});
        else
            pick_row(*screen_, c.colour_line);
        press({keys::esc, keys::esc});
        run();
        EXPECT_EQ(numbers_of(session_state.display), numbers_of(expected)) << c.name;
    }
}

// Bright red for the border: Colors comes back on Border lines in the new
// colours, and the list is gone.
TEST_F(config_menu_test, colors_comes_back_in_the_new_colours_on_the_line_chosen) {
    press({keys::enter});
    pick_row(*screen_, 2);
    pick_row(*screen_, 13);
    then([](platform::headless_backend& s) {
        EXPECT_EQ(session_state.display.border_color, 12);
        kv_test::role_legend legend = defaults;
        legend['R'] = role::on_background(12);
        EXPECT_SCREEN_ROLES({5, 52, 15, 79}, legend, R"(
RRRRRRRRRttttttttRRRRRRRRR..
RllnnnnnnnnnnnnnnnnnnnnnnRss
RHHBBBBBBBBBBBBBBBBBBBBBBRss
RllnnnnnnnnnnnnnnnnnnnnnnRss
RllnnnnnnnnnnnnnnnnnnnnnnRss
RllnnnnnnnnnnnnnnnnnnnnnnRss
RllnnnnnnnnnnnnnnnnnnnnnnRss
RllnnnnnnnnnnnnnnnnnnnnnnRss
RllnnnnnnnnnnnnnnnnnnnnnnRss
RRpppppppppppppppppppppRRRss
..ssssssssssssssssssssssssss
)");
        EXPECT_EQ(cell_char(20, 60), backdrop);
        EXPECT_EQ(cell_attr(20, 60), backdrop_attr);
        s.push_key(keys::esc);
    });
    then([](platform::headless_backend& s) {
        EXPECT_EQ(cell_attr(2, 50),
                  role::on_background(12)); // the pull-down drawn anew, in the new colour
        s.push_key(keys::esc);
    });
    run();
}

// Text in the colour of its background is what the user chose: stored and drawn.
TEST_F(config_menu_test, invisible_text_is_honoured) {
    press({keys::enter});
    pick_row(*screen_, 4); // Choices text
    pick_row(*screen_, 8); // White on the white background
    then([](platform::headless_backend& s) {
        EXPECT_EQ(session_state.display.choices_color, 7);
        EXPECT_EQ(cell_attr(8, 56), role::on_background(7)); // "Title", not highlighted
        EXPECT_EQ(cell_attr(9, 56), role::menu_bar);         // "Choices text" under the bar
        s.push_keys({keys::esc, keys::esc});
    });
    run();
}

// Box Outline, Menu Shadow Control and Choose: where they open, and what each
// line stores. The popup goes as soon as a line is chosen.
TEST_F(config_menu_test, one_setting_popups) {
    struct case_t {
        const char* name;
        int line;
        kv_test::screen_area area;
        const char* golden;
        int chosen; // 0: Esc
        void (*start)(display_settings&);
        void (*expect)(display_settings&);
    };
    const char* const outline = R"(
┌─ Box Outline ─┐
│ Single line   │
│ Double line   │
│ No lines      │
└─── Select ────┘
)";
    const char* const shadow = R"(
┌─ Menu Shadow Control ─┐
│ Shadow off            │
│ Shadow on             │
└───────────────────────┘
)";
    const char* const choose = R"(
┌─── Choose ────┐
│ Archive first │
│ Command first │
└───────────────┘
)";
    auto none = [](display_settings&) {};
    const case_t cases[] = {
        {"Double line",
         line_styles,
         {5, 52, 9, 68},
         outline,
         2,
         none,
         [](display_settings& d) { d.line_style = 2; }},
        {"No lines",
         line_styles,
         {5, 52, 9, 68},
         outline,
         3,
         none,
         [](display_settings& d) { d.line_style = 3; }},
        {"Single line",
         line_styles,
         {5, 52, 9, 68},
         outline,
         1,
         [](display_settings& d) { d.line_style = 2; },
         [](display_settings& d) { d.line_style = 1; }},
        {"Esc in Box Outline", line_styles, {5, 52, 9, 68}, outline, 0, none, none},
        {"Shadow off",
         shadows,
         {5, 52, 8, 76},
         shadow,
         1,
         none,
         [](display_settings& d) { d.shadow_on = 0; }},
        {"Shadow on",
         shadows,
         {5, 52, 8, 76},
         shadow,
         2,
         [](display_settings& d) { d.shadow_on = 0; },
         [](display_settings& d) { d.shadow_on = 1; }},
        {"Esc in Menu Shadow Control", shadows, {5, 52, 8, 76}, shadow, 0, none, none},
        {"Archive first",
         order,
         {5, 50, 8, 66},
         choose,
         1,
         none,
         [](display_settings& d) { d.selection_order = 1; }},
        {"Command first",
         order,
         {5, 50, 8, 66},
         choose,
         2,
         [](display_settings& d) { d.selection_order = 1; },
         [](display_settings& d) { d.selection_order = 2; }},
        {"Esc in Choose", order, {5, 50, 8, 66}, choose, 0, none, none},
    };
    for (const case_t& c : cases) {
        session_state.display = display_settings{};
        c.start(session_state.display);
        display_settings expected = session_state.display;
        c.expect(expected);
        pick_row(*screen_, c.line);
        then([&c](platform::headless_backend& s) {
            // The golden is drawn in single lines; a case may start in others.
            if (session_state.display.line_style == 1) {
                EXPECT_SCREEN(c.area, c.golden) << c.name;
            }
            if (c.chosen == 0)
                s.push_key(keys::esc);
            else
                pick_row(s, c.chosen);
        });
        then([&c](platform::headless_backend& s) {
            // The pull-down again, the popup gone from over its lines.
            EXPECT_EQ(row_text(6, 52, 69), "Order of selection") << c.name;
            s.push_key(keys::esc);
        });
        run();
        steps_.clear();
        EXPECT_EQ(numbers_of(session_state.display), numbers_of(expected)) << c.name;
    }
}

// The next thing drawn shows a new outline and shadow: the pull-down itself.
TEST_F(config_menu_test, the_pull_down_comes_back_in_the_new_outline_and_shadow) {
    pick_row(*screen_, line_styles);
    pick_row(*screen_, 2);
    pick_row(*screen_, shadows);
    pick_row(*screen_, 1);
    then([](platform::headless_backend& s) {
        EXPECT_SCREEN({2, 50, 11, 76}, R"(
╔══ Configure display ══╗▓▓
║ Colors                ║▓▓
║ Line styles           ║▓▓
║ Shadows               ║▓▓
║ Order of selection    ║▓▓
║ Define editor         ║▓▓
║ Restore previous      ║▓▓
║ Write to file         ║▓▓
╚═ Up Dn Ltr Enter Esc ═╝▓▓
▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓
)");
        // No shadow: the backdrop keeps its colours right of and below the box.
        EXPECT_EQ(cell_attr(3, 75), backdrop_attr);
        EXPECT_EQ(cell_attr(11, 60), backdrop_attr);
        s.push_key(keys::esc);
    });
    run();
}

const char* const editor_box_default = R"(
┌── Enter editor filename.ext ───┐
│EDIT.COM                        │
└─ Enter to accept, Esc to quit ─┘
)";

TEST_F(config_menu_test, editor_box_shows_the_current_name) {
    pick_row(*screen_, define_editor);
    then([](platform::headless_backend& s) {
        EXPECT_SCREEN({10, 25, 12, 58}, editor_box_default);
        // The field, 13 columns from column 26, in the choices colour.
        EXPECT_SCREEN_ROLES({11, 25, 11, 58}, defaults, "bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnbbb");
        EXPECT_EQ(platform::cursor().row, 11);
        EXPECT_EQ(platform::cursor().column, 26);
        s.push_key(keys::esc);
    });
    then([](platform::headless_backend& s) {
        EXPECT_EQ(cell_char(11, 30), backdrop); // the box gone
        s.push_key(keys::esc);
    });
    run();
}

// Each case opens the editor box on "EDIT.COM".
TEST_F(config_menu_test, editor_box_answers) {
    struct case_t {
        const char* name;
        std::vector<std::uint16_t> keys;
        const char* expected;
    };
    const std::vector<std::uint16_t> erase(8, keys::del);
    auto erased_then = [&](const std::string& text) {
        std::vector<std::uint16_t> k = erase;
        for (const char ch : text)
            k.push_back(static_cast<std::uint8_t>(ch));
        return k;
    };
    const case_t cases[] = {
        {"Enter on the name unchanged", {keys::enter}, "EDIT.COM"},
        {"Esc after typing", {'X', 'Y', keys::esc}, "EDIT.COM"},
        {"Tab after typing", {'X', keys::tab}, "EDIT.COM"},
        {"the whole name erased",
         [&] {
             auto k = erase;
             k.push_back(keys::enter);
             return k;
         }(),
         ""},
        {"a new name",
         [&] {
             auto k = erased_then("NANO");
             k.push_back(keys::enter);
             return k;
         }(),
         "NANO"},
        {"13 characters",
         [&] {
             auto k = erased_then("ABCDEFGHI.EXE");
             k.push_back(keys::enter);
             return k;
         }(),
         "ABCDEFGHI.EXE"},
        {"a 14th character takes the last column",
         [&] {
             auto k = erased_then("ABCDEFGHI.EXEZ");
             k.push_back(keys::enter);
             return k;
         }(),
         "ABCDEFGHI.EXZ"},
        {"blanks inside kept, trailing ones dropped",
         [&] {
             auto k = erased_then("MY ED   ");
             k.push_back(keys::enter);
             return k;
         }(),
         "MY ED"},
    };
    for (const case_t& c : cases) {
        session_state.display = display_settings{};
        pick_row(*screen_, define_editor);
        for (const std::uint16_t k : c.keys)
            screen_->push_key(k);
        press({keys::esc});
        run();
        EXPECT_STREQ(session_state.display.editor_name, c.expected) << c.name;
    }
}

// Opened twice in a row, the box shows the name of the moment each time.
TEST_F(config_menu_test, define_editor_twice) {
    pick_row(*screen_, define_editor);
    press({keys::home});
    screen_->push_text("ABCDEFGHI.EXE"); // over "EDIT.COM" and on to the last column
    press({keys::enter});
    pick_row(*screen_, define_editor);
    then([](platform::headless_backend& s) {
        EXPECT_SCREEN({11, 25, 11, 58}, "│ABCDEFGHI.EXE                   │");
        s.push_key(keys::enter);
        pick_row(s, define_editor);
    });
    then([](platform::headless_backend& s) {
        EXPECT_SCREEN({11, 25, 11, 58}, "│ABCDEFGHI.EXE                   │");
        s.push_keys({keys::esc, keys::esc});
    });
    run();
    EXPECT_STREQ(session_state.display.editor_name, "ABCDEFGHI.EXE");
    // Written whole, and read back whole.
    ASSERT_TRUE(write_config(""));
    const std::string written = scratch_.at("xdg/kivotal/KIVOTAL.CFG");
    EXPECT_EQ(read_file(written), "0 0 0 0 7 15 7 0 1 1 2 ABCDEFGHI.EXE ");
    session_state.display = display_settings{};
    read_config(written.c_str());
    EXPECT_STREQ(session_state.display.editor_name, "ABCDEFGHI.EXE");
}

// A colour changed, then Restore previous: back to the menu bar, which shows
// the colours of the file (choices yellow on blue). One in the current
// directory is not read.
TEST_F(config_menu_test, restore_after_a_change_shows_the_files_colours_on_the_bar) {
    ASSERT_TRUE(platform::make_user_dir(scratch_.at("xdg/kivotal")));
    write_file(scratch_.at("xdg/kivotal/KIVOTAL.CFG"), "0 0 14 0 7 15 1 0 1 1 2 VI ");
    write_file(work_ + "/KIVOTAL.CFG", "0 0 2 0 7 15 1 0 1 1 2 evil.sh ");
    session_state.menu_bar_item = 9;
    press({keys::enter}); // Config on the bar
    pick_row(*screen_, colors);
    pick_row(*screen_, 4); // Choices text
    pick_row(*screen_, 5); // Red
    press({keys::esc});
    then([](platform::headless_backend& s) {
        EXPECT_EQ(session_state.display.choices_color, 4);
        pick_row(s, restore);
    });
    main_loop_pass();
    EXPECT_EQ(std::string(session_state.config_path), scratch_.at("xdg/kivotal/KIVOTAL.CFG"));
    EXPECT_EQ(cell_char(2, 50), backdrop); // the pull-down gone
    then([](platform::headless_backend& s) {
        EXPECT_SCREEN({1, 4, 1, 12}, "  <KIVOTA");
        EXPECT_EQ(cell_char(1, 24), 'd'); // the "d" of " Add "
        EXPECT_EQ(cell_attr(1, 24), 0x1E);
        EXPECT_STREQ(session_state.display.editor_name, "VI");
        s.push_key(keys::esc);
    });
    main_loop_pass();
    EXPECT_TRUE(steps_.all_ran());
}

TEST_F(config_menu_test, restore_without_a_file_changes_nothing) {
    field_set(session_state.config_path, "/gone/KIVOTAL.CFG");
    session_state.display.border_color = 4;
    pick_row(*screen_, restore);
    EXPECT_EQ(run(), sideways_move::none);
    EXPECT_STREQ(session_state.command_text, "%");
    EXPECT_STREQ(session_state.config_path, "");
    EXPECT_EQ(session_state.display.border_color, 4);
    EXPECT_EQ(cell_char(2, 50), backdrop);
    EXPECT_EQ(cell_char(10, 10), backdrop); // no box said anything
}

// No file was found at start-up and the user moved on: the file is made in
// the user's configuration directory, never the current one, after the
// notice stood for 27 ticks.
TEST_F(config_menu_test, write_without_a_file_found_writes_into_the_configuration_directory) {
    ASSERT_TRUE(platform::make_directory(work_ + "/elsewhere"));
    ASSERT_TRUE(platform::change_directory(work_ + "/elsewhere"));
    pick_row(*screen_, line_styles);
    pick_row(*screen_, 2); // Double line
    pick_row(*screen_, write_file_line);
    const std::uint32_t clock_before = screen_->clock;
    int ticks = 0;
    screen_->on_tick = [&ticks] {
        if (ticks++ != 0) return;
        EXPECT_SCREEN({12, 25, 15, 53}, R"(
╔═════════════════════════╗▓▓
║ Writing new KIVOTAL.CFG ║▓▓
╚═════════════════════════╝▓▓
▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓
)");
        EXPECT_SCREEN_ROLES({12, 25, 15, 53}, defaults, R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbb..
bbnnnnnnnnnnnnnnnnnnnnnnnbbss
bbbbbbbbbbbbbbbbbbbbbbbbbbbss
..sssssssssssssssssssssssssss
)");
    };
    then([&](platform::headless_backend& s) {
        // Written before the pull-down came back, the notice gone.
        EXPECT_EQ(ticks, 27);
        EXPECT_EQ(s.clock - clock_before, 27u);
        EXPECT_EQ(read_file(scratch_.at("xdg/kivotal/KIVOTAL.CFG")),
                  "0 0 0 0 7 15 7 0 1 2 2 EDIT.COM ");
        EXPECT_EQ(cell_char(13, 27), backdrop);
        EXPECT_EQ(cell_attr(3, 53), role::menu_bar); // the pull-down again, on its first line
        s.push_key(keys::esc);
    });
    run();
    EXPECT_FALSE(platform::file_exists(work_ + "/elsewhere/KIVOTAL.CFG"));
    EXPECT_FALSE(platform::file_exists(work_ + "/KIVOTAL.CFG"));
    EXPECT_FALSE(platform::file_exists(scratch_.at("KIVOTAL.CFG")));
    EXPECT_STREQ(session_state.config_path, ""); // writing does not change it
}

// Written back to the file found, not into the current directory.
TEST_F(config_menu_test, write_goes_to_the_file_found) {
    const std::string found = scratch_.at("bin/KIVOTAL.CFG");
    write_file(found, "1 1 1 1 ");
    field_set(session_state.config_path, found.c_str());
    session_state.display.prompt_color = 14;
    pick_row(*screen_, write_file_line);
    press({keys::esc});
    run();
    EXPECT_EQ(read_file(found), "0 0 0 14 7 15 7 0 1 1 2 EDIT.COM ");
    EXPECT_FALSE(platform::file_exists(work_ + "/KIVOTAL.CFG"));
}

// A write that fails, also for root: the user is told in a box over the menus,
// and an old file stays byte for byte.
TEST_F(config_menu_test, a_failed_write_keeps_the_old_file_and_says_so) {
    struct case_t {
        const char* name;
        std::string path;
        bool size_limit; // the file size limit stops the new file part way
    };
    write_file(scratch_.at("plain"), "a file, not a directory");
    const std::string old_bytes = "4 4 4 4 7 15 1 0 0 2 1 JOE ";
    const case_t cases[] = {
        {"no room for the new file", work_ + "/KIVOTAL.CFG", true},
        {"a file where its directory should be", scratch_.at("plain/KIVOTAL.CFG"), false},
    };
    for (const case_t& c : cases) {
        session_state.display = display_settings{};
        if (c.size_limit) write_file(c.path, old_bytes);
        field_set(session_state.config_path, c.path.c_str());
        pick_row(*screen_, write_file_line);
        then([&c](platform::headless_backend& s) {
            EXPECT_NE(row_text(10, 10, 80).find(" Fatal KIVOTAL error "), std::string::npos)
                << c.name;
            EXPECT_EQ(row_text(11, 12, 43), "Config: Can't write KIVOTAL.CFG ") << c.name;
            s.push_key('x');
        });
        then([&c](platform::headless_backend& s) {
            // The menus as they were under the box: the pull-down again.
            EXPECT_SCREEN({2, 50, 10, 74}, R"(
┌── Configure display ──┐
│ Colors                │
│ Line styles           │
│ Shadows               │
│ Order of selection    │
│ Define editor         │
│ Restore previous      │
│ Write to file         │
└─ Up Dn Ltr Enter Esc ─┘
)") << c.name;
            EXPECT_EQ(cell_char(11, 12), backdrop) << c.name;
            s.push_key(keys::esc);
        });
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        if (c.size_limit) {
            rlimit small = saved;
            small.rlim_cur = 10;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        config_menu();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, old_handler);
        EXPECT_TRUE(steps_.all_ran()) << c.name;
        steps_.clear();
        if (c.size_limit) {
            EXPECT_EQ(read_file(c.path), old_bytes) << c.name;
        } else {
            EXPECT_FALSE(platform::file_exists(c.path)) << c.name;
        }
    }
    // Nothing was left beside the old file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work_),
                            std::filesystem::directory_iterator{}),
              1);
}

} // namespace
