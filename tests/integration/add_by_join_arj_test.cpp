// Adding files whose last part arj reads as a pattern ("a?.txt", "p[1].txt",
// "*") to an archive holding entries those patterns meet, through the Add
// pull-down's rows with the real runners and the real arj: each file is
// stored under its own name once, and no other entry changes.
#include "app/add_menu.h"
#include "app/chooser_services.h"
#include "app/fast_menu.h"
#include "app/line_gatherer.h"
#include "archive/entry_records.h"
#include "archive/extract_check.h"
#include "exec/add_by_join.h"
#include "exec/pattern_names.h"
#include "exec/runners.h"
#include "exec/workflows.h"
#include "exec_fixture.h"
#include "platform/console/video.h"
#include "select/selection_list.h"
#include "state/text_fields.h"
#include "tests/support/box_at_wait.h"
#include "tests/support/private_tmpdir.h"

#include <map>
#include <utime.h>

using namespace exec_test;

namespace {

const auto* const tmpdir_environment =
    ::testing::AddGlobalTestEnvironment(new kv_test::private_tmpdir("kvjointmp"));

const chooser_services with_real_runners{nullptr,         nullptr,           run_arj_quick,
                                         run_arj_command, run_arj_print,     extract_entries_safe,
                                         run_arj_backup,  view_from_archive, scan_archive,
                                         sort_archive,    edit_in_archive,   convert_archives};

// name -> contents, as the archive holds them; a name stored twice shows "#2".
using stored_files = std::map<std::string, std::string>;

class add_by_join : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        real_ = use_chooser_services(with_real_runners);
        platform::set_video_mode(platform::video_mode_colour_text);
    }
    void TearDown() override {
        use_chooser_services(real_);
        scratch::TearDown();
    }

    // Writes a file last changed in 2020, so that a later write is newer.
    void old_file(const std::string& name, const std::string& text) {
        write_text(work + "/" + name, text);
        const utimbuf times{1577880000, 1577880000};
        ::utime((work + "/" + name).c_str(), &times);
    }

    // The archive of the files, made with arj by hand.
    void archive_of(const std::string& names) { ASSERT_EQ(arj("a t.arj -jf " + names), 0); }

    stored_files stored() {
        stored_files files;
        const auto entries = read_entry_records(work + "/t.arj");
        if (!entries) return files;
        for (const entry_record& r : *entries) {
            const std::string key = files.contains(r.raw_name) ? r.raw_name + "#2" : r.raw_name;
            files[key] = std::to_string(r.file_crc);
        }
        return files;
    }
    std::string crc_of(const std::string& name) {
        std::uint64_t size = 0;
        std::uint32_t crc = 0;
        return file_size_and_crc(work + "/" + name, size, crc) ? std::to_string(crc) : "";
    }

    // Runs the row as the gatherer leaves it: archive, names, switches, Enter
    // at the end of arj's output.
    std::string run_row(const pull_down_line& line, const std::string& files,
                        const std::string& switches = "") {
        session_state = session_state_t{};
        session_state.start_video_mode = platform::video_mode_user;
        field_set(session_state.archive_name, "t.arj");
        field_set(session_state.file_list, files.c_str());
        field_set(session_state.switch_text, switches.c_str());
        field_set(session_state.command_text, line.command);
        int enters = 0;
        screen->on_input_exhausted = [&] {
            if (++enters <= 3) screen->push_key(13);
        };
        const std::string out = caught_output([&] { run_line(line); });
        screen->on_input_exhausted = nullptr;
        return out;
    }

    chooser_services real_{};
};

const pull_down_line& add_row(int n) {
    return add_pull_down.lines[static_cast<std::size_t>(n - 1)];
}

} // namespace

TEST_F(add_by_join, every_adding_row_stores_each_file_under_its_own_name_only) {
    struct row_case {
        const char* label;
        int row;
        const char* files;
        const char* switches;
        bool moved; // the new files are gone from the disk
    };
    const row_case cases[] = {
        {"Add, a typed wildcard", 1, "*.txt", "", false},
        {"Add, marked names", 1, "!list", "", false},
        {"Move", 3, "!list", "", true},
        {"Update", 4, "*.txt", "", false},
        {"Add with -u", 1, "*.txt", " -u+", false},
    };
    for (const row_case& c : cases) {
        SCOPED_TRACE(c.label);
        [[maybe_unused]] const int removed = std::system(("rm -rf '" + work + "'/*").c_str());
        old_file("ab.txt", "ab\n");
        old_file("p1.txt", "p1\n");
        old_file("p[1].txt", "old class\n");
        old_file("keep.txt", "keep\n");
        archive_of("ab.txt p1.txt 'p[[]1].txt' keep.txt");
        const stored_files before = stored();
        ASSERT_EQ(before.size(), 4u);
        write_text(work + "/p[1].txt", "new class\n");
        write_text(work + "/a?.txt", "question\n");
        write_text(work + "/list",
                   arj_literal_path("p[1].txt") + "\n" + arj_literal_path("a?.txt") + "\n");
        const std::string new_class = crc_of("p[1].txt");
        const std::string question = crc_of("a?.txt");
        const std::string out =
            run_row(add_row(c.row),
                    std::string(c.files) == "!list" ? "!" + work + "/list" : c.files, c.switches);
        stored_files expected = before;
        expected["p[1].txt"] = new_class;
        expected["a?.txt"] = question;
        EXPECT_EQ(stored(), expected) << out;
        EXPECT_EQ(exists(work + "/a?.txt"), !c.moved);
        EXPECT_EQ(exists(work + "/ab.txt"), true);
    }
}

// Freshen takes only files with an older entry of their name; Update leaves
// one no newer than its entry; the Fast pull-down's Add takes every file here.
TEST_F(add_by_join, the_kind_of_the_row_decides_what_is_stored) {
    old_file("ab.txt", "ab\n");
    old_file("p[1].txt", "old class\n");
    old_file("st*r", "star\n");
    archive_of("ab.txt 'p[[]1].txt' 'st[*]r'");
    const stored_files before = stored();
    ASSERT_EQ(before.size(), 3u);
    write_text(work + "/p[1].txt", "new class\n");
    write_text(work + "/a?.txt", "question\n");
    run_row(add_row(2), "");
    stored_files freshened = before;
    freshened["p[1].txt"] = crc_of("p[1].txt");
    EXPECT_EQ(stored(), freshened);

    write_text(work + "/p[1].txt", "newest class\n");
    const std::string out = run_row(fast_pull_down.lines[0], "");
    stored_files every = freshened;
    every["p[1].txt"] = crc_of("p[1].txt");
    every["a?.txt"] = crc_of("a?.txt");
    every["st*r"] = crc_of("st*r");
    EXPECT_EQ(stored(), every) << out;
}

// A Move that would leave some files out (-u) cannot keep its meaning through
// the new archive: it is refused, nothing runs, nothing is deleted.
TEST_F(add_by_join, a_move_that_leaves_files_out_is_refused) {
    old_file("ab.txt", "ab\n");
    archive_of("ab.txt");
    write_text(work + "/a?.txt", "question\n");
    const stored_files before = stored();
    std::string box;
    kv_test::keep_box_at_first_wait(*screen, box);
    session_state = session_state_t{};
    field_set(session_state.archive_name, "t.arj");
    field_set(session_state.file_list, "*.txt");
    field_set(session_state.switch_text, " -u+");
    field_set(session_state.command_text, "m");
    const std::string out = caught_output([&] { run_line(add_row(3)); });
    EXPECT_NE(box.find("Files: ARJ takes this name for a pattern: a?.txt"), std::string::npos)
        << box;
    EXPECT_EQ(out, "");
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(exists(work + "/a?.txt"));
    EXPECT_TRUE(exists(work + "/ab.txt"));
}

// The join that fails, or that leaves the headers other than they must be,
// leaves the archive byte for byte as it was, and no copy beside it.
TEST_F(add_by_join, a_join_that_goes_wrong_leaves_the_archive_as_it_was) {
    old_file("ab.txt", "ab\n");
    archive_of("ab.txt");
    write_text(work + "/extra.txt", "extra\n");
    ASSERT_EQ(arj("a fresh.arj extra.txt"), 0);
    write_text(work + "/broken.arj", "not an archive");
    const auto before = read_entry_records(work + "/t.arj");
    ASSERT_TRUE(before);
    ASSERT_EQ(before->size(), 1u);
    const std::string bytes = read_file(work + "/t.arj");
    const auto fresh = read_entry_records(work + "/fresh.arj");
    ASSERT_TRUE(fresh);
    const std::string out = caught_output([&] {
        EXPECT_FALSE(join_in_place(work + "/t.arj", *before, work + "/broken.arj", "",
                                   records_after_join({}, *fresh)));
        // Joined well, but not as expected: the old entry was to go.
        EXPECT_FALSE(join_in_place(work + "/t.arj", {}, work + "/fresh.arj", "",
                                   records_after_join({}, *fresh)));
    });
    EXPECT_TRUE(read_file(work + "/t.arj") == bytes) << out;
    EXPECT_FALSE(exists(work + "/t.arj.kvjoin"));
    caught_output([&] {
        EXPECT_TRUE(join_in_place(work + "/t.arj", {}, work + "/fresh.arj", "",
                                  records_after_join(*before, *fresh)));
    });
    ASSERT_TRUE(read_entry_records(work + "/t.arj"));
    EXPECT_EQ(*read_entry_records(work + "/t.arj"), records_after_join(*before, *fresh));
    EXPECT_FALSE(exists(work + "/t.arj.kvjoin"));
}
