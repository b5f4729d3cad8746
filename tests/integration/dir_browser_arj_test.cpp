// The directory browser's list file handed to the real arj: arj adds, and
// Move deletes, exactly the marked files, also those whose names hold arj's
// wildcard characters; a name arj cannot take is told and left on disk.
#include "select/dir_browser.h"

#include "platform/files/files.h"
#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/files.h"
#include "tests/support/headless_steps.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/real_arj.h"
#include "tests/support/scratch_dir.h"
#include "tests/unit/ui_test_support.h"
#include "ui/screen.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <sys/stat.h>

using platform::row_text;

namespace {

const auto* const tmpdir_environment =
    ::testing::AddGlobalTestEnvironment(new kv_test::private_tmpdir("kvdbarjtmp"));

class dir_browser_arj : public ui_screen {
  protected:
    kv_test::scratch_dir scratch{"kvdbarj"};
    std::string root = scratch.path();
    std::string home = root + "/home", work = root + "/work";
    std::string start_dir;
    kv_test::headless_steps script;

    void SetUp() override {
        ui_screen::SetUp();
        ::mkdir(home.c_str(), 0755);
        ::mkdir(work.c_str(), 0755);
        start_dir = platform::current_directory();
        ASSERT_TRUE(platform::change_directory(work));
        remove_temp_names();
        session_state.drive_count = 3;
        script.attach(*term);
    }
    void TearDown() override {
        script.detach();
        platform::change_directory(start_dir);
        remove_temp_names();
        ASSERT_TRUE(scratch.remove());
        ui_screen::TearDown();
    }

    // The names of the work directory, in byte order.
    std::vector<std::string> on_disk() const {
        std::vector<std::string> names;
        platform::directory_search search;
        for (bool more = search.find_first(work, "*.*", platform::attr_directory); more;
             more = search.find_next())
            if (search.entry().name != "." && search.entry().name != "..")
                names.push_back(search.entry().name);
        return names;
    }

    // The names stored in an archive: the lines "NNN) name" of its verbose listing.
    std::vector<std::string> stored(const std::string& archive) const {
        std::vector<std::string> names;
        std::istringstream listing(kv_test::run_arj(root, home, "v '" + archive + "'"));
        for (std::string line; std::getline(listing, line);)
            if (line.size() > 5 && line.compare(3, 2, ") ") == 0 &&
                std::all_of(line.begin(), line.begin() + 3, ::isdigit))
                names.push_back(line.substr(5));
        return names;
    }
};

// Move with "*", "q?m.txt" and "star*.txt" marked takes those three and no
// other; the name holding a backslash is told, left out and stays.
TEST_F(dir_browser_arj, move_takes_exactly_the_marked_files) {
    for (const char* name : {"*", "back\\slash.txt", "important.txt", "q?m.txt", "qam.txt",
                             "star*.txt", "starfish.txt"})
        kv_test::write_file(work + "/" + name, std::string("contents of ") + name + "\n");
    // ".", "..", "*", "back\slash.txt", "important.txt", "q?m.txt", "qam.txt",
    // "star*.txt", "starfish.txt"
    script.then_keys({keys::down, keys::down, keys::space, keys::space, keys::down, keys::space,
                      keys::down, keys::space, keys::enter});
    script.then([&] {
        EXPECT_EQ(row_text(11, 12, 67).substr(0, 52),
                  "Directory: Left out, ARJ cannot take: back\\slash.txt");
        term->push_key(keys::enter);
    });
    ASSERT_EQ(dir_browser(browse_add, "*.*"), std::string(1, list_mark));
    EXPECT_TRUE(script.all_ran());

    int status = -1;
    const std::string out = kv_test::run_arj(
        work, home, "m -y arc.arj '!" + selection_list_file(browse_add) + "'", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(on_disk(), (std::vector<std::string>{"arc.arj", "back\\slash.txt", "important.txt",
                                                   "qam.txt", "starfish.txt"}))
        << "every unmarked file is still there";
    std::vector<std::string> moved = stored(work + "/arc.arj");
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved.size(), 3u) << out;
    for (const std::string name : {"*", "q?m.txt", "star*.txt"}) {
        const bool found = std::any_of(moved.begin(), moved.end(), [&](const std::string& s) {
            return s.size() >= name.size() &&
                   s.compare(s.size() - name.size(), name.size(), name) == 0;
        });
        EXPECT_TRUE(found) << name;
    }
}

// Only names arj cannot take are marked: nothing reaches arj.
TEST_F(dir_browser_arj, nothing_left_to_add_cancels) {
    kv_test::write_file(work + "/back\\slash.txt", "x\n");
    kv_test::write_file(work + "/other.txt", "x\n");
    script.then_keys({keys::down, keys::down, keys::space, keys::enter});
    script.then_keys({keys::enter});
    EXPECT_EQ(dir_browser(browse_add, "*.*"), std::string(1, cancel_mark));
    EXPECT_FALSE(platform::file_exists(selection_list_file(browse_add)));
}

} // namespace
