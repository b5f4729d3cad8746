// Every line of every pull-down of the menu bar, read as its row: the rules
// that keep a command safe are fields of the row, and a line that leaves one
// out fails here.
#include "app/menu_bar_items.h"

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

// arj hangs on some dotfiles in every adding command, and in no other.
TEST(pull_down_rows, every_adding_row_and_no_other_has_the_dotfile_guard) {
    for (const named_line& l : every_line()) {
        SCOPED_TRACE(l.where);
        const std::string word = command_word(*l.line);
        const bool adds = word == "a" || word == "f" || word == "m" || word == "u";
        if (l.line->runner != line_runner::action) {
            EXPECT_EQ(l.line->dotfile_guard, adds);
        }
    }
}

TEST(pull_down_rows, every_extracting_row_checks_its_entries_in_its_form) {
    for (const named_line& l : every_line()) {
        SCOPED_TRACE(l.where);
        const pull_down_line& line = *l.line;
        const std::string word = command_word(line);
        // arj writes files out of the archive for "e" and "x", and for the
        // companions that work on extracted files.
        if ((word == "e" || word == "x") && line.runner != line_runner::quick) {
            EXPECT_TRUE(line.extracts);
        }
        if (line.extracts) {
            EXPECT_TRUE(line.checks_entries);
        }
        if (word == "e") {
            EXPECT_EQ(line.form, extract_form::drop_paths);
        }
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

} // namespace
