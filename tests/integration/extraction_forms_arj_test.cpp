// The lines that extract, run through their pull-downs with the real runners
// and the real arj on an archive holding a root ".top", a dot directory and a
// file below a directory: each ends (under a watchdog, so a hang fails
// rather than blocks) and writes every entry where its form puts it. And the
// backup, an adding line, of a directory holding a dotfile.
#include "app/chooser_services.h"
#include "app/extract_menu.h"
#include "app/fast_menu.h"
#include "app/misc_menu.h"
#include "app/shell_menu.h"
#include "archive/archive_browser.h"
#include "archive/extract_check.h"
#include "exec/runners.h"
#include "exec/workflows.h"
#include "exec_fixture.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/real_arj.h"
#include "tests/support/watched_child.h"

#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace exec_test;

namespace {

const auto* const tmpdir_environment =
    ::testing::AddGlobalTestEnvironment(new kv_test::private_tmpdir("kvformtmp"));

using kv_test::hung;

std::string archive_path;

std::string fake_dir_browser(int, const char*) {
    return archive_path;
}

// Tab: the include box, where Enter takes every entry.
int fake_archive_browser(int, const char*) {
    return archive_typed_wanted;
}

const chooser_services with_real_runners{
    fake_dir_browser, fake_archive_browser, run_arj_quick,   run_arj_command,
    run_arj_print,    extract_entries_safe, run_arj_backup,  view_from_archive,
    scan_archive,     sort_archive,         edit_in_archive, convert_archives};

class extraction_forms : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        const std::string src = root + "/src";
        write_text(src + "/.top", "top\n");
        write_text(src + "/.d/f", "dot dir\n");
        write_text(src + "/sub/b.txt", "b\n");
        archive_path = work + "/dots.arj";
        ASSERT_EQ(kv_test::run_arj(src, home, "a -jf " + archive_path + " .top .d/f sub/b.txt")
                      .find("Error"),
                  std::string::npos);
        ASSERT_TRUE(exists(archive_path));
        real_ = use_chooser_services(with_real_runners);
        session_state.start_video_mode = platform::video_mode_user;
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, 0xB2);
    }
    void TearDown() override {
        use_chooser_services(real_);
        scratch::TearDown();
    }

    // Runs the pull-down's line in a child of its own, its keys queued, every
    // wait for a key after them answered with Enter; a child still there
    // after the watchdog's time is killed with its group (a hanging arj with
    // it). Returns the exit code, or hung.
    int watched(const pull_down& menu, int line,
                const std::function<void(platform::headless_backend&)>& keys) {
        // "Create this directory?" and the like: yes.
        write_text(root + "/yes.txt", "y\ny\ny\ny\ny\ny\ny\ny\n");
        return kv_test::run_watched(root + "/child_out.txt", root + "/yes.txt", [&] {
            kv_test::pick_row(*screen, line);
            keys(*screen);
            int enters = 0;
            screen->on_input_exhausted = [&] {
                if (++enters > 5) ::_exit(4); // waits for more than it was given
                screen->push_key(keys::enter);
            };
            empty_command_fields();
            run_item_pull_down(menu);
        });
    }
    std::string child_out() { return read_file(root + "/child_out.txt"); }

  private:
    chooser_services real_{};
};

void nothing_more(platform::headless_backend&) {}

TEST_F(extraction_forms, fast_extract_ends_and_puts_every_entry_in_the_current_directory) {
    ASSERT_EQ(watched(fast_pull_down, 2, nothing_more), 0) << child_out();
    EXPECT_EQ(read_file(work + "/.top"), "top\n");
    EXPECT_EQ(read_file(work + "/f"), "dot dir\n");
    EXPECT_EQ(read_file(work + "/b.txt"), "b\n");
    EXPECT_NE(child_out().find("to " + work + "/.top"), std::string::npos) << child_out();
}

TEST_F(extraction_forms, xtract_ends_and_keeps_every_path_under_the_target) {
    ::mkdir((work + "/out").c_str(), 0755); // arj would ask before it makes it
    const int status = watched(extract_pull_down, 3, [](platform::headless_backend& s) {
        s.push_key(keys::enter); // the include box: every entry
        kv_test::type_line(s, "out");
        kv_test::pick_row(s, 1); // Execute
    });
    ASSERT_EQ(status, 0) << child_out();
    EXPECT_EQ(read_file(work + "/out/.top"), "top\n");
    EXPECT_EQ(read_file(work + "/out/.d/f"), "dot dir\n");
    EXPECT_EQ(read_file(work + "/out/sub/b.txt"), "b\n");
}

TEST_F(extraction_forms, the_virus_check_ends_and_scans_every_entry) {
    recorder("clamscan", "find \"$2\" -type f | sort > \"$KV_RECORDS/scanned\"\n");
    ASSERT_EQ(watched(misc_pull_down, 8, nothing_more), 0) << child_out();
    const std::vector<std::string> scanned = lines_of(read_file(records + "/scanned"));
    ASSERT_EQ(scanned.size(), 3u) << child_out();
    EXPECT_TRUE(scanned[0].ends_with("/.d/f")) << scanned[0];
    EXPECT_TRUE(scanned[1].ends_with("/.top")) << scanned[1];
    EXPECT_TRUE(scanned[2].ends_with("/sub/b.txt")) << scanned[2];
}

TEST_F(extraction_forms, editing_ends_and_stores_each_edit_under_its_own_name) {
    recorder("myedit", "echo edited >> \"$1\"\n");
    field_set(session_state.display.editor_name, "myedit");
    const int status = watched(shell_pull_down, 2, [](platform::headless_backend& s) {
        s.push_key(keys::enter); // the include box: every entry
        kv_test::pick_row(s, 1); // Execute
    });
    ASSERT_EQ(status, 0) << child_out();
    const std::string out = root + "/check/";
    ::mkdir(out.c_str(), 0755);
    kv_test::run_arj(work, home, "e -y " + archive_path + " " + out);
    EXPECT_EQ(read_file(out + ".top"), "top\nedited\n") << child_out();
    EXPECT_EQ(read_file(out + "f"), "dot dir\nedited\n");
    EXPECT_EQ(read_file(out + "b.txt"), "b\nedited\n");
}

TEST_F(extraction_forms, a_backup_of_a_directory_holding_a_dotfile_ends_and_stores_it) {
    write_text(work + "/.top", "top\n");
    write_text(work + "/a.txt", "a\n");
    const int status = watched(misc_pull_down, 1, [](platform::headless_backend& s) {
        kv_test::type_line(s, "bk.arj");
        for (int box = 0; box < 4; ++box) // files, exclusions, volume size and command
            s.push_key(keys::enter);
        kv_test::pick_row(s, 1); // Execute
    });
    ASSERT_EQ(status, 0) << child_out();
    const std::string listing = kv_test::run_arj(work, home, "v bk.arj");
    EXPECT_NE(listing.find(") .top"), std::string::npos) << listing << child_out();
    EXPECT_NE(listing.find(") a.txt"), std::string::npos) << listing;
}

// A file spanning the volumes of a set comes out whole: without -v arj cut
// it at the first volume's end and said OK. arj asks before each volume (the
// answers are yes).
TEST_F(extraction_forms, a_file_spanning_three_volumes_is_extracted_byte_for_byte) {
    std::string incompressible;
    std::uint32_t x = 2463534242u;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        incompressible += static_cast<char>(x & 0xFF);
    }
    write_text(root + "/src/big", incompressible);
    archive_path = work + "/set.arj";
    kv_test::run_arj(root + "/src", home, "a -v80k -y " + archive_path + " big");
    ASSERT_TRUE(exists(work + "/set.a01"));
    ASSERT_TRUE(exists(work + "/set.a02"));
    ASSERT_FALSE(exists(work + "/set.a03")); // three volumes
    ::mkdir((work + "/out").c_str(), 0755);
    const int status = watched(extract_pull_down, 2, [](platform::headless_backend& s) {
        s.push_key(keys::enter); // the include box: every entry
        kv_test::type_line(s, "out");
        kv_test::pick_row(s, 1); // Execute
    });
    ASSERT_EQ(status, 0) << child_out();
    const std::string got = read_file(work + "/out/big");
    EXPECT_EQ(got.size(), incompressible.size()) << child_out();
    EXPECT_TRUE(got == incompressible);
}

} // namespace
