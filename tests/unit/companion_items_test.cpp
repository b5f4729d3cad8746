// The pull-down lines that run the companion workflows, on the headless
// screen with the browsers, the check of entries and the workflows replaced by
// recording stand-ins: what each line hands its workflow, and that a cancel
// or a refused check runs nothing and leaves nothing behind.
#include "app/companion_items.h"
#include "app/line_gatherer.h"
#include "app/menu_bar_items.h"
#include "archive/archive_browser.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/fake_chooser_services.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The line of the menu bar's pull-downs with this text, gathered as the
// pull-down gathers it.
void take_line(const char* text) {
    // An item whose menu is null has no lines to search, so it is skipped. The first line with
    // exactly this text is run and the search ends there. Under no match the test is marked failed
    // but goes on, so the expectations after the call fail as well.
    for (const menu_bar_item& item : menu_bar_items())
        if (item.menu != nullptr)
            for (const pull_down_line& line : item.menu->lines)
                if (std::strcmp(line.text, text) == 0) return carry_out_line(line);
    ADD_FAILURE() << "no line " << text;
}

using kv_test::fake;
using kv_test::workflow_call;

// The call must run during static initialisation, before the tests start, and the variable is
// there to make that happen. GoogleTest owns the environment object once it is added, so nothing
// here may delete it.
const ::testing::Environment* const temp_env = ::testing::AddGlobalTestEnvironment(
    new kv_test::private_tmpdir("kv_companion_items_tmp_", platform::prepare_temp_dir));

// What a workflow and the check of entries receive in place of file names: "!" followed by the
// path of the extract list. It is built anew on each call, so an expectation follows the path in
// force at that moment.
std::string list_file() {
    std::string reference = "!";
    reference += extract_list_path();
    return reference;
}

// Used in failure messages. One recorded call becomes one line, for example "view [ -jp+]
// [/w/a.arj] [!...]"; the sort key and order are not shown.
std::string calls_text() {
    std::string text;
    for (const workflow_call& c : fake.workflow_calls)
        text += c.workflow + " [" + c.switches + "] [" + c.archive + "] [" + c.files + "]\n";
    return text.empty() ? "none" : text;
}

// The tests share the global session_state, the global record fake and the headless screen. Keys
// are queued first, take_line then runs a line that reads them, and the record is examined last.
// SetUp runs once per test, so a test with several cases must call empty_command_fields and
// fresh_stand_ins between them, or one case would see the calls and fields of the case before.
class companion_items_test : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = &platform::use_headless();
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, 0xB2);
        // The optional lets the services be built here and destroyed in TearDown. The record is
        // filled after that, so it starts from the values below whatever the construction left in
        // it.
        stand_ins_.emplace();
        fresh_stand_ins();
    }
    void TearDown() override {
        // TearDown runs even when an ASSERT ended the test early, so neither of these steps is
        // skipped.
        stand_ins_.reset();
        remove_temp_names();
    }
    // An empty record: the directory browser gives /w/a.arj, no quick command runs.
    static void fresh_stand_ins() {
        // Assigning a whole new value drops recorded calls, scripted answers and checks together,
        // so answers for a case must be set after this call. every_dir_result is the standing
        // answer; a test that wants a cancel puts it into dir_results, which goes before it.
        fake = kv_test::chooser_stand_ins{};
        fake.every_dir_result = "/w/a.arj";
        fake.quick_expected = false;
    }
    // Rows count from 1. The keys only wait in the queue, so picks have to be queued in the order
    // in which the popups will open.
    void pick(int n) { kv_test::pick_row(*screen_, n); }
    void key(key_code k) { screen_->push_key(k); }
    // After the line: the one workflow it asked for, and the pull-down left ("%").
    static workflow_call the_one_call() {
        EXPECT_STREQ(session_state.command_text, "%");
        // Guards the index below. With no call or several, the caller gets an empty workflow_call,
        // whose comparisons then fail instead of reading past the end of the vector.
        if (fake.workflow_calls.size() != 1u) {
            ADD_FAILURE() << "workflows asked for:\n" << calls_text();
            return {};
        }
        return fake.workflow_calls[0];
    }
    // After a cancel: no workflow, every field empty, no list file, and the
    // same pull-down shows again (command_text empty).
    static void expect_nothing_ran(const std::string& what) {
        EXPECT_TRUE(fake.workflow_calls.empty()) << what << ":\n" << calls_text();
        const session_state_t& s = session_state;
        // The case is named in each message because a failure here reports this helper's line, not
        // that of the test.
        for (const char* field :
             {s.command_text, s.archive_name, s.file_list, s.aux_file_list, s.switch_text})
            EXPECT_STREQ(field, "") << what;
        // Names are gathered before the switch menu and the check of entries, so a cancel at those
        // later steps comes when a list may already be on disk.
        EXPECT_FALSE(platform::file_exists(extract_list_path())) << what;
    }

    // Not owned: it points at the backend that use_headless returned.
    platform::headless_backend* screen_ = nullptr;
    std::optional<kv_test::stand_in_services> stand_ins_;
};

TEST_F(companion_items_test, order_files_gives_arjsort_the_archive_key_and_order) {
    // The letter can't be worked out from the row, as the letters have gaps: row 2 is C, row 6
    // jumps from F to O. With the two orders below this makes 16 runs.
    const struct {
        int key_row;
        char key;
    } keys_of_rows[] = {{1, 'A'}, {2, 'C'}, {3, 'D'}, {4, 'E'},
                        {5, 'F'}, {6, 'O'}, {7, 'P'}, {8, 'S'}};
    for (const auto& k : keys_of_rows) {
        for (const auto& [order_row, order] : {std::pair{1, 'N'}, std::pair{2, 'R'}}) {
            SCOPED_TRACE(std::string("key ") + k.key + ", order " + order);
            empty_command_fields();
            fresh_stand_ins();
            // The sort key popup opens before the order popup, so its pick is queued first.
            pick(k.key_row);
            pick(order_row);
            take_line("Order files in archive");
            const workflow_call c = the_one_call();
            EXPECT_EQ(c.workflow, "sort");
            EXPECT_EQ(c.archive, "/w/a.arj");
            EXPECT_EQ(c.key, k.key);
            EXPECT_EQ(c.order, order);
            // An ASSERT, because the next line indexes the vector. If it fails, the remaining
            // combinations are not run.
            ASSERT_EQ(fake.dir_calls.size(), 1u);
            EXPECT_EQ(fake.dir_calls[0].mode, browse_archive);
        }
    }
}

TEST_F(companion_items_test, order_files_cancelled_at_either_popup_sorts_nothing) {
    key(keys::esc);
    take_line("Order files in archive");
    expect_nothing_ran("Esc on the sort key");

    empty_command_fields();
    // The key is already chosen when Esc arrives, so this shows that half an answer doesn't reach
    // the command fields.
    pick(5);
    key(keys::esc);
    take_line("Order files in archive");
    expect_nothing_ran("Esc on the order");
    // Shows that the second popup really opened and took the Esc. A line that gave up after the
    // first popup would pass the check above too.
    EXPECT_EQ(screen_->pending_events(), 0u) << "every key was read";
}

// View and Edit gather alike: the archive, the names marked in the archive
// browser, the list switches; then the entries are checked.
struct gathering_line {
    // Serves as the trace text and also as the workflow name expected in the record.
    const char* name;
    const char* text;
};
const gathering_line gathering_lines[] = {{"view", "Read a file with LIST.COM"},
                                          {"edit", "Edit file(s) from an archive"}};

TEST_F(companion_items_test, view_and_edit_give_their_workflow_switches_archive_and_files) {
    for (const gathering_line& line : gathering_lines) {
        SCOPED_TRACE(line.name);
        empty_command_fields();
        fresh_stand_ins();
        fake.archive_results = {archive_names_listed};
        pick(1); // the switch menu's first line runs at once
        take_line(line.text);
        const workflow_call c = the_one_call();
        EXPECT_EQ(c.workflow, line.name);
        EXPECT_EQ(c.switches, "");
        EXPECT_EQ(c.archive, "/w/a.arj");
        EXPECT_EQ(c.files, list_file());
        // The whole vector is compared: one check was made, on the same reference that the
        // workflow received.
        EXPECT_EQ(fake.checked, std::vector<std::string>{list_file()});
        remove_temp_names();
    }
}

TEST_F(companion_items_test, view_and_edit_give_their_workflow_the_chosen_switches) {
    for (const gathering_line& line : gathering_lines) {
        SCOPED_TRACE(line.name);
        empty_command_fields();
        fresh_stand_ins();
        fake.archive_results = {archive_names_listed};
        // Choosing this row leaves the switch menu open, so a second pick is needed to run the
        // line.
        pick(4); // Pause when screen full (-jp)
        pick(1);
        take_line(line.text);
        const workflow_call c = the_one_call();
        EXPECT_EQ(c.workflow, line.name);
        // A chosen switch carries a leading blank and a trailing "+".
        EXPECT_EQ(c.switches, " -jp+");
        EXPECT_EQ(c.archive, "/w/a.arj");
        EXPECT_EQ(c.files, list_file());
        EXPECT_EQ(screen_->pending_events(), 0u) << "every key was read";
        remove_temp_names();
    }
}

TEST_F(companion_items_test, view_and_edit_take_the_name_at_the_cursor) {
    for (const gathering_line& line : gathering_lines) {
        SCOPED_TRACE(line.name);
        empty_command_fields();
        fresh_stand_ins();
        fake.archive_results = {archive_name_at_cursor};
        fake.name_at_cursor = "SUB/B.TXT";
        pick(1);
        take_line(line.text);
        const workflow_call c = the_one_call();
        EXPECT_EQ(c.workflow, line.name);
        // As the one line of the extract list: that entry alone.
        EXPECT_EQ(c.files, "!" + extract_list_path());
        EXPECT_EQ(fake.checked, std::vector<std::string>{"!" + extract_list_path()});
        std::string lines;
        EXPECT_TRUE(platform::read_whole_file(extract_list_path(), lines, 4096));
        // The directory part stays in the name, and the line is ended.
        EXPECT_EQ(lines, "SUB/B.TXT\n");
        // Removed before the next pass, so that Edit has to write its own list and can't pass on
        // the one View left.
        platform::delete_file(extract_list_path());
    }
}

TEST_F(companion_items_test, view_and_edit_cancelled_or_refused_run_nothing) {
    // The cases follow the order of the steps. Each one lets the earlier steps succeed, so that
    // the step named is what stops the line.
    const struct {
        const char* step;
        std::function<void(platform::headless_backend&)> set_up;
    } cancels[] = {
        {"the directory browser",
         [](platform::headless_backend&) { fake.dir_results = {std::string(1, cancel_mark)}; }},
        {"the archive browser", [](platform::headless_backend&) { fake.archive_results = {1}; }},
        {"the switch menu",
         [](platform::headless_backend& screen) {
             fake.archive_results = {archive_names_listed};
             screen.push_key(keys::esc);
         }},
        {"the check of entries",
         [](platform::headless_backend& screen) {
             fake.archive_results = {archive_names_listed};
             // The refusal comes after the switch menu, which is why a row is still picked there.
             fake.entries_safe = false;
             kv_test::pick_row(screen, 1);
         }},
    };
    for (const gathering_line& line : gathering_lines) {
        for (const auto& c : cancels) {
            const std::string what = std::string(line.name) + ", cancelled at " + c.step;
            SCOPED_TRACE(what);
            empty_command_fields();
            fresh_stand_ins();
            // Must follow fresh_stand_ins, which would wipe the answers scripted here.
            c.set_up(*screen_);
            take_line(line.text);
            expect_nothing_ran(what);
        }
    }
}

TEST_F(companion_items_test, virus_check_scans_the_chosen_archive_once_every_entry_is_checked) {
    take_line("Virus check with SCAN.EXE");
    const workflow_call c = the_one_call();
    EXPECT_EQ(c.workflow, "scan");
    EXPECT_EQ(c.archive, "/w/a.arj");
    EXPECT_EQ(fake.checked, std::vector<std::string>{""}) << "every entry is extracted";
    ASSERT_EQ(fake.dir_calls.size(), 1u);
    EXPECT_EQ(fake.dir_calls[0].mode, browse_archive);
    EXPECT_EQ(fake.dir_calls[0].wildcard, "*.ARJ");
}

TEST_F(companion_items_test, virus_check_cancelled_or_refused_scans_nothing) {
    fake.dir_results = {std::string(1, cancel_mark)};
    take_line("Virus check with SCAN.EXE");
    expect_nothing_ran("Esc in the browser");

    empty_command_fields();
    fresh_stand_ins();
    // The browser gives an archive again, so the refused check alone keeps the scan from running.
    fake.entries_safe = false;
    take_line("Virus check with SCAN.EXE");
    expect_nothing_ran("entries refused");
}

TEST_F(companion_items_test, convert_gives_rearj_the_archives_and_its_options) {
    // Replaces the .arj answer from SetUp, as this line is given archives of another kind. Its
    // browser mode differs from that of the other lines too.
    fake.every_dir_result = "/w/z.zip";
    pick(1); // REARJ's menu: its first line runs at once
    take_line("Convert files with REARJ.EXE");
    const workflow_call c = the_one_call();
    EXPECT_EQ(c.workflow, "convert");
    EXPECT_EQ(c.archive, "/w/z.zip");
    EXPECT_EQ(c.switches, "");
    ASSERT_EQ(fake.dir_calls.size(), 1u);
    EXPECT_EQ(fake.dir_calls[0].mode, browse_convert);
}

TEST_F(companion_items_test, convert_cancelled_converts_nothing) {
    fake.dir_results = {std::string(1, cancel_mark)};
    take_line("Convert files with REARJ.EXE");
    expect_nothing_ran("Esc in the browser");

    empty_command_fields();
    fresh_stand_ins();
    // Set again because fresh_stand_ins has just put /w/a.arj back.
    fake.every_dir_result = "/w/z.zip";
    key(keys::esc);
    take_line("Convert files with REARJ.EXE");
    expect_nothing_ran("Esc in REARJ's menu");
}

} // namespace
