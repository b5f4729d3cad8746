// Switch texts built on the menus of the other commands, handed to the real
// arj on archives the test makes: arj takes them as its switches and does
// what they say.
#include "compose/command_options.h"
#include "compose/option_chain.h"
#include "platform/files/files.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/files.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/real_arj.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/unit/ui_test_support.h"
#include "ui/screen.h"

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using kv_test::read_file;
using kv_test::write_file;
namespace fs = std::filesystem;

// Registered during static initialization, before main runs the tests; gtest takes ownership of
// the object, so nothing here deletes it.
const auto* const tmpdir_environment = ::testing::AddGlobalTestEnvironment(
    new kv_test::private_tmpdir("kvcmdarjtmp", platform::prepare_temp_dir));

// Each test queues its keys first, with pick and push_keys, and then calls the menu function,
// which reads them and returns the switch text; arj() then runs that text on archives made under
// scratch. The queued keys must match the menu rows exactly, so a row added to or moved in a menu
// shifts the numbers given to pick.
class command_switch_arj : public ui_screen {
  protected:
    kv_test::scratch_dir scratch{"kvcmdarj"};
    std::string root = scratch.path();
    std::string home = root + "/home", work = root + "/work", out = root + "/out";
    std::string archive = root + "/test.arj";
    kv_test::headless_steps script;
    // Optional so that SetUp decides when the variables change and TearDown when they go back,
    // instead of the fixture's construction and destruction.
    std::optional<kv_test::scoped_environment> environment;
    // The working directory belongs to the whole process, so it is kept here and restored for the
    // tests that follow.
    fs::path old_dir;

    void SetUp() override {
        ui_screen::SetUp();
        session_state = session_state_t{};
        for (const std::string& d : {home, work, out})
            ::mkdir(d.c_str(), 0755);
        environment.emplace(std::vector<std::pair<std::string, std::string>>{
            {"HOME", home}, {"PATH", kv_test::own_path}});
        // Done before and after each test, so that temporary names left by one do not reach the
        // next.
        remove_temp_names();
        script.attach(*term);
        old_dir = fs::current_path();
        // The Pick screens list the files the test puts in work, so the menus have to run from
        // there.
        fs::current_path(work);
    }
    void TearDown() override {
        // Leaves work before scratch, which contains it, is removed.
        fs::current_path(old_dir);
        script.detach();
        remove_temp_names();
        ASSERT_TRUE(scratch.remove());
        ui_screen::TearDown();
        environment.reset();
    }

    void pick(int n) { kv_test::pick_row(*term, n); }

    // The real arj in work, its output kept in arj.log; the switch text split
    // at its blanks as the command tail is.
    int arj(const std::vector<std::string>& words, const std::string& switches = "") {
        // The given words stay whole, so a path among them may hold blanks; only the switch text
        // is split. For example " -k -s1" adds the two words "-k" and "-s1", and an empty text
        // adds none.
        std::vector<std::string> all = words;
        std::istringstream split(switches);
        for (std::string w; split >> w;)
            all.push_back(w);
        int status = -1;
        // Each run replaces the log, so arj_log() has to be read before the next call.
        write_file(root + "/arj.log", kv_test::run_arj_words(work, home, all, &status));
        return status;
    }
    std::string arj_log() { return read_file(root + "/arj.log"); }

    // Files of work, each holding its own name, stored in the archive.
    void make_archive(const std::string& path, const std::vector<std::string>& names) {
        // The files stay in work after they are archived, and the Pick screens show them there.
        // For "sub/b.txt" the slash is at 3, so work/sub is created first; a name without a slash
        // needs no directory.
        for (const std::string& name : names) {
            const std::size_t slash = name.rfind('/');
            if (slash != std::string::npos)
                fs::create_directories(work + "/" + name.substr(0, slash));
            write_file(work + "/" + name, "contents of " + name + "\n");
        }
        std::vector<std::string> words = {"a", path};
        words.insert(words.end(), names.begin(), names.end());
        ASSERT_EQ(arj(words), 0) << arj_log();
    }
};

TEST_F(command_switch_arj, xtract_with_overwrite_and_an_archive_exclusion) {
    make_archive(archive, {"a.txt", "sub/b.txt", "d.txt"});
    field_set(session_state.archive_name, archive.c_str());
    pick(3);                                                // -+
    pick(14);                                               // Xclude files
    pick(1);                                                // Pick screen: sub <DIR>, a.txt, d.txt
    term->push_keys({keys::end, keys::space, keys::enter}); // d.txt
    pick(2);                                                // More options
    pick(13);                                               // -jv+
    pick(14);                                               // -y+
    pick(1);
    const std::string switches = extract_option_chain();
    // The switches come in the order of the menu rows, each with a blank before it. Names marked
    // on the Pick screen go into a list file, passed as -x! and its path.
    EXPECT_EQ(switches, " -+ -x!" + exclude_list_path() + " -jv+ -y+");

    for (int pass = 0; pass < 2; ++pass) { // the second overwrites without a query
        ASSERT_EQ(arj({"x", archive, out + "/"}, switches), 0) << arj_log();
        EXPECT_TRUE(fs::exists(out + "/a.txt"));
        EXPECT_EQ(read_file(out + "/sub/b.txt"), "contents of sub/b.txt\n");
        EXPECT_FALSE(fs::exists(out + "/d.txt")) << "excluded";
    }
}

TEST_F(command_switch_arj, delete_spares_the_name_taken_at_the_cursor) {
    make_archive(archive, {"a.txt", "d.txt"});
    field_set(session_state.archive_name, archive.c_str());
    // The pattern matches both entries, so only the exclusion can keep d.txt in the archive.
    field_set(session_state.file_list, "*.txt");
    pick(14);                                  // Xclude files
    pick(1);                                   // Pick screen
    // Enter without a preceding space takes the name under the cursor, which End has put on the
    // last row.
    term->push_keys({keys::end, keys::enter}); // d.txt, nothing marked
    pick(2);
    pick(14); // -y+
    pick(1);
    const std::string switches = extract_option_chain();
    ASSERT_STREQ(session_state.file_list, "*.txt") << "the files to delete stay as chosen";
    ASSERT_EQ(arj({"d", archive, session_state.file_list}, switches), 0) << arj_log();
    // Lists without the switches: with the exclusion still on, this listing could not show whether
    // d.txt survived.
    ASSERT_EQ(arj({"l", archive}), 0);
    EXPECT_EQ(arj_log().find("a.txt"), std::string::npos) << arj_log();
    EXPECT_NE(arj_log().find("d.txt"), std::string::npos) << arj_log();
}

TEST_F(command_switch_arj, list_with_a_typed_exclusion) {
    make_archive(archive, {"a.txt", "sub/b.txt", "d.txt"});
    pick(2); // -+
    pick(3); // Xclude files
    term->push_text("d.txt");
    term->push_key(keys::enter);
    term->push_key(keys::esc); // the prompt that comes back
    pick(13);                  // -ja+
    pick(1);
    const std::string switches = run_option_menu(list_options);
    // A typed name stands in the switch itself, as -xd.txt, where names marked on a Pick screen go
    // through a -x! list file.
    EXPECT_EQ(switches, " -+ -xd.txt -ja+");
    ASSERT_EQ(arj({"l", archive}, switches), 0) << arj_log();
    const std::string listing = arj_log();
    EXPECT_NE(listing.find("a.txt"), std::string::npos) << listing;
    EXPECT_NE(listing.find("b.txt"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("d.txt"), std::string::npos) << listing;
}

TEST_F(command_switch_arj, join_leaves_out_the_archive_picked_for_exclusion) {
    make_archive(archive, {"a.txt"});
    make_archive(work + "/ONE.ARJ", {"one.txt"});
    make_archive(work + "/TWO.ARJ", {"two.txt"});
    pick(4);  // -y
    pick(13); // Xclude archives
    pick(1);  // Pick screen on *.ARJ: ONE.ARJ, TWO.ARJ
    term->push_keys({keys::end, keys::space, keys::enter}); // TWO.ARJ
    pick(1);
    const std::string switches = run_option_menu(join_options);
    EXPECT_EQ(switches, " -y -x!" + exclude_list_path());
    // The list holds full paths, which arj matches against archives named by theirs.
    ASSERT_EQ(arj({"j", archive, work + "/*.ARJ"}, switches), 0) << arj_log();
    ASSERT_EQ(arj({"l", archive}), 0);
    const std::string listing = arj_log();
    EXPECT_NE(listing.find("one.txt"), std::string::npos) << listing;
    // The pattern matches TWO.ARJ as well, so the absence of two.txt shows that arj read the list
    // file and skipped that archive.
    EXPECT_EQ(listing.find("two.txt"), std::string::npos) << listing;
}

TEST_F(command_switch_arj, comment_keeps_a_backup_and_the_archive_time) {
    make_archive(archive, {"a.txt"});
    write_file(root + "/cmt.txt", "A comment of the archive\n");
    pick(3); // -k
    pick(6); // -s1
    pick(1);
    const std::string switches = run_option_menu(comment_options);
    EXPECT_EQ(switches, " -k -s1");
    // The menu supplies only -k and -s1; the file with the comment text is given as a separate -z
    // word, so arj need not ask for the text.
    ASSERT_EQ(arj({"c", archive, "-z" + root + "/cmt.txt"}, switches), 0) << arj_log();
    EXPECT_TRUE(fs::exists(root + "/test.BAK")) << "-k keeps the old archive";
    ASSERT_EQ(arj({"l", archive}), 0);
    EXPECT_NE(arj_log().find("A comment of the archive"), std::string::npos) << arj_log();
}

} // namespace
