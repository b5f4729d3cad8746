// Every line of every pull-down of the menu bar, read as its row: the rules
// that keep a command safe are fields of the row, and a line that leaves one
// out fails here.
#include "app/chooser_services.h"
#include "app/line_gatherer.h"
#include "app/menu_bar_items.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/fake_chooser_services.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct named_line {
    std::string where; // "Extract: Xtract with full path"
    const pull_down_line* line;
};

std::vector<named_line> every_line() {
    std::vector<named_line> lines;
    for (const menu_bar_item& item : menu_bar_items())
        if (item.menu != nullptr)
            for (const pull_down_line& line : item.menu->lines)
                lines.push_back({std::string(item.word) + ": " + line.text, &line});
    return lines;
}

std::string command_word(const pull_down_line& line) {
    if (line.command == nullptr) return std::string();
    const std::string command = line.command;
    return command.substr(0, command.find(' '));
}

bool takes_archived_names(const pull_down_line& line) {
    return line.names == names_source::archive || line.names == names_source::archive_targeted;
}

TEST(pull_down_rows, every_pull_down_shows_its_rows_texts_in_order) {
    std::size_t pull_downs = 0;
    for (const menu_bar_item& item : menu_bar_items()) {
        if (item.menu == nullptr || item.menu->lines.empty()) continue;
        ++pull_downs;
        const std::span<const pull_down_line> lines = item.menu->lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_STREQ(item.menu->table[i + 1], lines[i].text) << item.word;
        EXPECT_EQ(item.menu->table[lines.size() + 2], nullptr) << item.word;
    }
    EXPECT_EQ(pull_downs, 7u); // Fast, Add, Extract, List, Read, Misc, Shell
}

TEST(pull_down_rows, every_row_says_what_runs_it) {
    const std::vector<named_line> lines = every_line();
    ASSERT_FALSE(lines.empty());
    for (const named_line& l : lines) {
        SCOPED_TRACE(l.where);
        const pull_down_line& line = *l.line;
        if (line.runner == line_runner::action || line.action_gathers) {
            EXPECT_NE(line.action, nullptr);
        } else {
            EXPECT_NE(line.command, nullptr);
        }
        // A target directory is asked only before names extracted into it.
        EXPECT_EQ(line.names == names_source::archive_targeted, line.target_row != 0);
    }
}

// arj hangs on some dotfiles in every adding command and in its join, and in
// no other.
TEST(pull_down_rows, every_adding_and_joining_row_and_no_other_has_its_dotfile_guard) {
    for (const named_line& l : every_line()) {
        SCOPED_TRACE(l.where);
        const std::string word = command_word(*l.line);
        const bool adds = word == "a" || word == "f" || word == "m" || word == "u";
        EXPECT_EQ(l.line->dotfile_guard, adds);
        EXPECT_EQ(l.line->join_guard, word == "j");
    }
}

TEST(pull_down_rows, every_extracting_row_checks_its_entries_in_its_form) {
    for (const named_line& l : every_line()) {
        SCOPED_TRACE(l.where);
        const pull_down_line& line = *l.line;
        const std::string word = command_word(line);
        // arj writes files out of the archive for "e" and "x", and for the
        // companions that work on extracted files.
        if (word == "e" || word == "x") {
            EXPECT_TRUE(line.extracts);
        }
        if (line.extracts) {
            EXPECT_TRUE(line.checks_entries);
            // Plain "x" hangs on a root ".top" whatever its target.
            EXPECT_NE(line.form, extract_form::full_paths);
            EXPECT_EQ(std::string(form_switch(line)),
                      line.form == extract_form::found_paths ? " -jf" : "");
        }
        if (word == "e") {
            EXPECT_EQ(line.form, extract_form::drop_paths);
        }
        if (word == "x") {
            EXPECT_EQ(line.form, extract_form::found_paths);
        }
    }
}

// Without -v arj cuts a file that continues into the next volume and says OK.
TEST(pull_down_rows, every_row_reading_an_archive_through_gives_a_volume_set_its_switch) {
    for (const named_line& l : every_line()) {
        SCOPED_TRACE(l.where);
        const pull_down_line& line = *l.line;
        const std::string word = command_word(line);
        const bool reads_through = line.extracts || word == "l" || word == "v" || word == "t" ||
                                   word == "s" || word == "p" || word == "w";
        EXPECT_EQ(line.volume_switch, reads_through);
    }
}

TEST(pull_down_rows, a_name_at_the_cursor_is_taken_only_where_archived_names_are) {
    for (const named_line& l : every_line()) {
        SCOPED_TRACE(l.where);
        const pull_down_line& line = *l.line;
        EXPECT_EQ(line.at_cursor,
                  takes_archived_names(line) ? cursor_name::exact_entry : cursor_name::not_taken);
    }
}

// A name beginning with "-" would reach arj as a switch ("-d" deletes what
// was added; arj says "Archive name argument missing" and exits 0).
TEST(pull_down_rows, every_row_taking_an_archive_name_applies_the_archive_name_rule) {
    for (const named_line& l : every_line()) {
        SCOPED_TRACE(l.where);
        if (l.line->archive != archive_source::none) {
            EXPECT_TRUE(l.line->refuses_switch_archive);
        }
    }
}

const ::testing::Environment* const temp_env = ::testing::AddGlobalTestEnvironment(
    new kv_test::private_tmpdir("kv_rows_tmp_", platform::prepare_temp_dir));

bool shown(const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (platform::row_text(row).find(text) != std::string::npos) return true;
    return false;
}

TEST(pull_down_rows, an_archive_typed_as_a_switch_is_refused_in_every_line_and_nothing_runs) {
    platform::headless_backend& screen = platform::use_headless();
    using kv_test::fake;
    for (const named_line& l : every_line()) {
        const pull_down_line& line = *l.line;
        if (line.archive == archive_source::none) continue;
        SCOPED_TRACE(l.where);
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, 0xB2);
        kv_test::stand_in_services stand_ins;
        kv_test::headless_steps steps;
        steps.attach(screen);
        // The browser of the virus check gives the name itself; the others
        // leave it to their typed box.
        fake.every_dir_result = line.archive == archive_source::browsed ? "-d.arj" : "";
        if (fake.every_dir_result.empty()) fake.dir_results = {"", "", ""};
        if (command_word(line) == "p") kv_test::pick_row(screen, 1); // the print kind popup first
        if (line.archive != archive_source::browsed) kv_test::type_line(screen, "-d.arj");
        bool told = false;
        steps.then([&] {
            told = shown("Archive: A name beginning with \"-\" is a switch to ARJ");
            screen.push_key(keys::enter);
        });
        carry_out_line(line);
        if (!pull_down_left() && session_state.command_text[0] != '\0') run_line(line);
        EXPECT_TRUE(told);
        EXPECT_TRUE(steps.all_ran());
        EXPECT_EQ(session_state.command_text[0], '\0');
        EXPECT_TRUE(fake.archive_calls.empty());
        EXPECT_TRUE(fake.arj_calls.empty());
        EXPECT_TRUE(fake.backups.empty());
        EXPECT_TRUE(fake.checked.empty());
        EXPECT_TRUE(fake.workflow_calls.empty());
        steps.detach();
        remove_temp_names();
    }
}

} // namespace
