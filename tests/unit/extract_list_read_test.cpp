// The Extract, List and Read pull-downs on the headless screen, with the
// browsers, the check of entries and the ARJ runners replaced by recording
// stand-ins: the boxes and popups at their places, what each line gathers,
// and every cancel leaving nothing behind.
#include "app/chooser_services.h"
#include "app/extract_menu.h"
#include "app/extract_target.h"
#include "app/list_menu.h"
#include "app/read_menu.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "select/dir_browser.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/fake_chooser_services.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/screen_snapshot.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::row_text;

using kv_test::arj_call;
using kv_test::fake;

const ::testing::Environment* const temp_env = ::testing::AddGlobalTestEnvironment(
    new kv_test::private_tmpdir("kv_elr_tmp_", platform::prepare_temp_dir));

class extract_list_read_test : public ::testing::Test {
  protected:
    void SetUp() override {
        screen_ = &platform::use_headless();
        session_state = session_state_t{};
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, 0xB2);
        steps_.attach(*screen_);
        stand_ins_.emplace();
        fresh_stand_ins();
    }
    void TearDown() override {
        stand_ins_.reset();
        remove_temp_names();
    }
    void pick(int n) { kv_test::pick_row(*screen_, n); }
    void type(const std::string& text) { kv_test::type_line(*screen_, text); }
    void key(key_code k) { screen_->push_key(k); }
    void then(std::function<void()> step) { steps_.then(std::move(step)); }
    // One pass of the main loop over the pull-down: the fields emptied, then
    // the pull-down until it runs a command or is left with Esc.
    static void run(const pull_down& menu) {
        empty_command_fields();
        run_item_pull_down(menu);
    }
    // Esc once the pull-down shows again.
    void then_leave() {
        then([this] { key(keys::esc); });
    }
    // Appended: optimised GCC 12 sees a false overlap in "!" + a string.
    static std::string list_file() {
        std::string reference = "!";
        reference += extract_list_path();
        return reference;
    }
    static std::string cwd() { return platform::current_directory(); }
    // An empty record: every browse gives /w/t.arj, the name at the cursor is
    // SUB/B.TXT, and no line runs a quick command.
    static void fresh_stand_ins() {
        fake = kv_test::chooser_stand_ins{};
        fake.every_dir_result = "/w/t.arj";
        fake.name_at_cursor = "SUB/B.TXT";
        fake.quick_expected = false;
    }

    platform::headless_backend* screen_ = nullptr;
    kv_test::headless_steps steps_;
    std::optional<kv_test::stand_in_services> stand_ins_;
};

TEST_F(extract_list_read_test, extract_target_is_absolute_with_its_slash) {
    struct target_case {
        const char* typed;
        const char* cwd;
        const char* expected;
    };
    const target_case cases[] = {
        {"", "/w", "/w/"},                  // the current directory
        {"", "/", "/"},                     // at the root
        {"   ", "/w", "/w/"},               // blanks only
        {"out", "/w", "/w/out/"},           // relative
        {"out/", "/w", "/w/out/"},          // its slash kept, not doubled
        {"../up", "/w/x", "/w/x/../up/"},   // taken from the current directory as typed
        {"/abs/dir", "/w", "/abs/dir/"},    // absolute
        {"  out", "/w", "/w/out/"},         // leading blanks dropped
        {"my dir", "/w", "\"/w/my dir/\""}, // a blank: one word
        {"", "/w d", "\"/w d/\""},
    };
    for (const target_case& c : cases)
        EXPECT_EQ(extract_target(c.typed, c.cwd), c.expected) << "[" << c.typed << "]";
}

TEST_F(extract_list_read_test, the_extract_path_boxes_open_where_each_line_says) {
    fake.listed = {"A.TXT"};
    fake.archive_results = {0, 0};
    pick(2); // Extract file(s)
    then([this] {
        EXPECT_SCREEN({5, 10, 7, 76}, R"(
┌───────────────── Enter extract directory path ──────────────────┐
│                                                                 │
└───────────────── "e" & "x" will use this path ──────────────────┘)");
        key(keys::esc);
        pick(3); // Xtract with full path
    });
    then([this] {
        EXPECT_SCREEN({8, 7, 10, 73}, R"(
┌───────────────── Enter extract directory path ──────────────────┐
│                                                                 │
└───────────────── "e" & "x" will use this path ──────────────────┘)");
        key(keys::esc);
    });
    then_leave();
    run(extract_pull_down);
    EXPECT_TRUE(fake.arj_calls.empty());
}

TEST_F(extract_list_read_test, each_extract_line_gathers_its_command) {
    fake.listed = {"A.TXT"};
    fake.archive_results = {0, 0, 5, 0};
    pick(1); // Delete
    pick(1); // Execute
    run(extract_pull_down);
    pick(2); // Extract into the current directory
    key(keys::enter);
    pick(1);
    run(extract_pull_down);
    pick(2); // the name at the cursor into a relative path
    type("out");
    pick(1);
    run(extract_pull_down);
    pick(3); // Xtract into an absolute path, with a switch
    type("/abs");
    pick(5); // Options 1: a fixed switch, then Execute
    pick(1);
    run(extract_pull_down);
    ASSERT_EQ(fake.arj_calls.size(), 4u);
    EXPECT_EQ(fake.arj_calls[0].command, "d");
    EXPECT_EQ(fake.arj_calls[0].files, list_file());
    EXPECT_EQ(fake.arj_calls[1].command, "e");
    EXPECT_EQ(fake.arj_calls[1].files, cwd() + "/ " + list_file());
    // The name at the cursor as the list's line: that entry alone.
    EXPECT_EQ(fake.arj_calls[2].files, cwd() + "/out/ " + list_file());
    EXPECT_EQ(fake.arj_calls[2].listed, "SUB/B.TXT\n");
    EXPECT_EQ(fake.arj_calls[3].command, "x");
    EXPECT_EQ(fake.arj_calls[3].files.rfind("/abs/ !", 0), 0u) << fake.arj_calls[3].files;
    EXPECT_FALSE(fake.arj_calls[3].switches.empty());
    // The check sees the names, not the target; Delete extracts nothing.
    EXPECT_EQ(fake.checked, (std::vector<std::string>{list_file(), list_file(), list_file()}));
    EXPECT_EQ(fake.checked_forms,
              (std::vector<extract_form>{extract_form::drop_paths, extract_form::drop_paths,
                                         extract_form::found_paths}));
    for (const arj_call& c : fake.arj_calls)
        EXPECT_EQ(c.archive, "/w/t.arj");
}

// Esc at each step: nothing runs, every field is empty again, the list file
// is gone and the pull-down shows again; a refused check counts the same.
TEST_F(extract_list_read_test, every_cancel_of_extract_leaves_nothing_behind) {
    fake.listed = {"A.TXT"};
    struct cancel_case {
        const char* step;
        std::function<void()> keys;
    };
    const cancel_case cases[] = {
        {"archive browser", [] { fake.archive_results = {1}; }},
        {"include box after Tab",
         [this] {
             fake.archive_results = {3};
             key(keys::esc);
         }},
        {"extract path box",
         [this] {
             fake.archive_results = {0};
             screen_->push_text("typed");
             key(keys::esc);
         }},
        {"Options 1",
         [this] {
             fake.archive_results = {0};
             key(keys::enter);
             key(keys::esc);
         }},
        {"Options 2",
         [this] {
             fake.archive_results = {0};
             key(keys::enter);
             pick(2); // More options
             key(keys::esc);
         }},
        {"the check of entries",
         [this] {
             fake.archive_results = {0};
             fake.entries_safe = false;
             key(keys::enter);
             pick(1);
         }},
    };
    for (const cancel_case& c : cases) {
        SCOPED_TRACE(c.step);
        fake.entries_safe = true;
        pick(2);
        c.keys();
        then([&] {
            // The pull-down again, on the line chosen.
            EXPECT_NE(row_text(2).find(" Get file(s) from  archive "), std::string::npos);
            EXPECT_EQ(session_state.command_text[0], '\0');
            EXPECT_EQ(session_state.archive_name[0], '\0');
            EXPECT_EQ(session_state.file_list[0], '\0');
            EXPECT_EQ(session_state.aux_file_list[0], '\0');
            EXPECT_EQ(session_state.switch_text[0], '\0');
            EXPECT_FALSE(platform::file_exists(extract_list_path()));
            key(keys::esc);
        });
        run(extract_pull_down);
        EXPECT_TRUE(fake.arj_calls.empty());
    }
}

TEST_F(extract_list_read_test, after_a_cancelled_path_box_only_the_second_selection_is_extracted) {
    fake.archive_results = {0, 0};
    fake.listed = {"A.TXT"};
    pick(2);
    key(keys::esc); // the path box
    then([this] {
        fake.listed = {"SUB/B.TXT"};
        pick(2);
    });
    then([this] {
        // The box starts empty.
        EXPECT_EQ(row_text(6, 11, 74), std::string(64, ' '));
        key(keys::enter);
        pick(1);
    });
    run(extract_pull_down);
    ASSERT_EQ(fake.arj_calls.size(), 1u);
    // The list file was written again, not appended to.
    EXPECT_EQ(fake.arj_calls[0].listed, "SUB/B.TXT\n");
}

TEST_F(extract_list_read_test, list_lines_take_the_include_box_and_the_list_switches) {
    pick(1);
    then([this] {
        EXPECT_SCREEN({8, 7, 10, 74}, R"(
┌───────────────── Enter list of files to include ─────────────────┐
│                                                                  │
└───────────────────── Wildcards (?, *) okay ──────────────────────┘)");
        type("*.TXT");
        pick(1);
    });
    run(list_pull_down);
    pick(2);
    key(keys::esc); // the include box
    then([this] {
        EXPECT_NE(row_text(2).find(" List files in archive "), std::string::npos);
        pick(2);
        key(keys::enter);
        key(keys::esc); // the Options menu
    });
    then([this] {
        EXPECT_EQ(session_state.archive_name[0], '\0');
        pick(2);
        key(keys::enter);
        pick(1);
    });
    run(list_pull_down);
    ASSERT_EQ(fake.arj_calls.size(), 2u);
    EXPECT_EQ(fake.arj_calls[0].command, "l");
    EXPECT_EQ(fake.arj_calls[0].files, "*.TXT");
    EXPECT_EQ(fake.arj_calls[1].command, "v");
    EXPECT_EQ(fake.arj_calls[1].files, "");
}

TEST_F(extract_list_read_test, sample_and_where_run_on_the_chosen_names) {
    fake.listed = {"A.TXT"};
    fake.archive_results = {0, 5, 1};
    pick(3);
    pick(1);
    run(read_pull_down);
    pick(4);
    pick(1);
    run(read_pull_down);
    pick(4); // Esc in the archive browser
    then_leave();
    run(read_pull_down);
    ASSERT_EQ(fake.arj_calls.size(), 2u);
    EXPECT_EQ(fake.arj_calls[0].command, "s -jp+");
    EXPECT_EQ(fake.arj_calls[0].files, list_file());
    EXPECT_EQ(fake.arj_calls[1].command, "w");
    EXPECT_EQ(fake.arj_calls[1].files, list_file());
    EXPECT_EQ(fake.arj_calls[1].listed, "SUB/B.TXT\n");
}

TEST_F(extract_list_read_test, print_kind_popup_and_its_boxes_open_in_their_places) {
    fake.archive_results = {5, 5};
    pick(2);
    then([this] {
        EXPECT_SCREEN({6, 40, 9, 64}, R"(
┌─────── Select ────────┐
│ Print to file         │
│ Send to printer       │
└─ Up Dn Ltr Enter Esc ─┘)");
        pick(1);
    });
    then([this] {
        EXPECT_SCREEN({8, 7, 10, 73}, R"(
┌────────────────── Enter path and filename(s) ───────────────────┐
│                                                                 │
└───────────── Wildcards okay for pre-existing files ─────────────┘)");
        key(keys::esc);
        pick(2);
        pick(2);
    });
    then([this] {
        // The field stays inside the box: its right border is whole.
        EXPECT_SCREEN({8, 5, 10, 41}, R"(
┌─ Enter device (lpt1, com1, etc.) ─┐
│                                   │
└──────── Default is "prn" ─────────┘)");
        key(keys::esc);
    });
    then_leave();
    run(read_pull_down);
    EXPECT_TRUE(fake.arj_calls.empty());
}

TEST_F(extract_list_read_test, printing_goes_to_the_typed_file_or_prn_and_leaves_the_pull_down) {
    fake.listed = {"A.TXT"};
    fake.archive_results = {0, 5};
    pick(2);
    pick(1);
    type("out.txt");
    pick(1);
    run(read_pull_down); // printing leaves it
    pick(2);
    pick(2);
    key(keys::enter); // an empty device
    pick(1);
    run(read_pull_down);
    pick(2);
    key(keys::esc); // the popup: the pull-down again
    then_leave();
    run(read_pull_down);
    ASSERT_EQ(fake.arj_calls.size(), 2u);
    EXPECT_EQ(fake.arj_calls[0].files, list_file());
    EXPECT_EQ(fake.arj_calls[0].target, "out.txt");
    EXPECT_EQ(fake.arj_calls[1].files, list_file());
    EXPECT_EQ(fake.arj_calls[1].listed, "SUB/B.TXT\n");
    EXPECT_EQ(fake.arj_calls[1].target, "prn");
}

} // namespace
