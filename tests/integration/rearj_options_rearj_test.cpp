// Options built on the REARJ menu, in their Linux form, handed to the real
// rearj on zip archives the test makes: rearj takes them as its switches and
// does what they say. rearj always gets a fresh work directory ("-w"), without
// which it crashes.
#include "compose/rearj_options.h"
#include "platform/programs/dos_names.h"
#include "state/session_state.h"
#include "tests/support/files.h"
#include "tests/support/headless_steps.h"
#include "tests/support/menu_keys.h"
#include "tests/support/real_arj.h"
#include "tests/support/scratch_dir.h"
#include "tests/unit/ui_test_support.h"
#include "ui/screen.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using kv_test::read_file;
using kv_test::write_file;
namespace fs = std::filesystem;

class rearj_options_rearj : public ui_screen {
  protected:
    kv_test::scratch_dir scratch{"kvrearj"};
    std::string root = scratch.path();
    std::string home = root + "/home", work = root + "/work";
    kv_test::headless_steps script;
    int rearj_runs = 0;

    void SetUp() override {
        ui_screen::SetUp();
        session_state = session_state_t{};
        for (const std::string& d : {home, work})
            ::mkdir(d.c_str(), 0755);
        ::unsetenv("REARJ_SW");
        script.attach(*term);
    }
    void TearDown() override {
        script.detach();
        ASSERT_TRUE(scratch.remove());
        ui_screen::TearDown();
    }

    void pick(int n) { kv_test::pick_row(*term, n); }
    void type(const std::string& text) { kv_test::type_line(*term, text); }

    // The menu's text with its run mark taken off, in the Linux form.
    std::string options() {
        std::string text = rearj_options();
        EXPECT_FALSE(text.empty());
        if (text.empty() || text.back() != run_mark) return "";
        text.pop_back();
        return rearj_switches_for_linux(text);
    }

    // A zip archive in work holding the files, each with its own name.
    void make_zip(const std::string& zip, const std::vector<std::string>& names) {
        std::string words = "-q " + zip;
        for (const std::string& name : names) {
            write_file(work + "/" + name, "contents of " + name + "\n");
            words += " " + name;
        }
        int status = -1;
        const std::string out = kv_test::run_arj(work, home, words, &status, "zip");
        ASSERT_EQ(status, 0) << "zip (package zip) is needed: " << out;
        for (const std::string& name : names)
            fs::remove(work + "/" + name);
    }

    // The real rearj in work, standard input empty, its own fresh work
    // directory first; the options split as the command tail is.
    int rearj(const std::string& linux_options, const std::vector<std::string>& archives) {
        const std::string own_work = root + "/rw" + std::to_string(++rearj_runs);
        ::mkdir(own_work.c_str(), 0755);
        std::vector<std::string> all = {"-w" + own_work};
        for (const std::string& w : platform::split_command_tail(linux_options))
            all.push_back(w);
        all.insert(all.end(), archives.begin(), archives.end());
        // rearj runs arj and the other archivers it finds on PATH.
        const std::vector<std::string> env = kv_test::own_environment(home);
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(work.c_str()) != 0) ::_exit(120);
            const int null_in = ::open("/dev/null", O_RDONLY);
            const int log =
                ::open((root + "/rearj.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(null_in, 0);
            ::dup2(log, 1);
            ::dup2(log, 2);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>("rearj"));
            for (const std::string& w : all)
                argv.push_back(const_cast<char*>(w.c_str()));
            argv.push_back(nullptr);
            ::execve("/usr/bin/rearj", argv.data(), envp.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string rearj_out() { return read_file(root + "/rearj.out"); }

    // The names that arj lists in the archive.
    std::string arj_listing(const std::string& archive) {
        return kv_test::run_arj(work, home, "l " + archive);
    }
};

TEST_F(rearj_options_rearj, a_log_a_target_type_and_no_verification) {
    make_zip("x.zip", {"a.txt", "b.txt"});
    const std::string log = root + "/logs/conv.log";
    fs::create_directories(root + "/logs");
    pick(8); // Log file created
    type(log);
    pick(13); // Type to convert to
    pick(1);  // ARJ
    pick(12); // Skip verification step
    pick(1);
    const std::string linux_options = options();
    EXPECT_EQ(linux_options, " -l" + log + " -tarj -s");

    ASSERT_EQ(rearj(linux_options, {"x.zip"}), 0) << rearj_out();
    ASSERT_TRUE(fs::exists(work + "/x.arj")) << rearj_out();
    const std::string listing = arj_listing("x.arj");
    EXPECT_NE(listing.find("a.txt"), std::string::npos) << listing;
    EXPECT_NE(listing.find("b.txt"), std::string::npos) << listing;
    EXPECT_NE(read_file(log).find("x.zip"), std::string::npos) << "the log names the archive";
    EXPECT_EQ(rearj_out().find("erification"), std::string::npos) << rearj_out();
}

TEST_F(rearj_options_rearj, overwrite_run_a_command_and_delete_the_original) {
    make_zip("x.zip", {"a.txt"});
    ASSERT_EQ(rearj("", {"x.zip"}), 0) << rearj_out();
    ASSERT_EQ(rearj("", {"x.zip"}), 3) << "the target exists: " << rearj_out();

    const std::string marker = root + "/ran";
    pick(9); // Overwrite target archive
    pick(5); // Command executed on extracted file
    type("/usr/bin/touch " + marker);
    pick(6); // Delete original archive
    pick(1);
    const std::string linux_options = options();
    EXPECT_EQ(linux_options, " -o -c\"/usr/bin/touch " + marker + "\" -d");

    ASSERT_EQ(rearj(linux_options, {"x.zip"}), 0) << rearj_out();
    EXPECT_TRUE(fs::exists(marker)) << "the command ran: " << rearj_out();
    EXPECT_FALSE(fs::exists(work + "/x.zip")) << "the original is deleted";
    EXPECT_NE(arj_listing("x.arj").find("a.txt"), std::string::npos);
}

TEST_F(rearj_options_rearj, an_exclusion_leaves_its_archive_alone) {
    make_zip("x.zip", {"a.txt"});
    make_zip("y.zip", {"b.txt"});
    pick(15); // Xclude file or wildname
    type("y.zip");
    type("");
    pick(1);
    const std::string linux_options = options();
    EXPECT_EQ(linux_options, " -xy.zip");

    ASSERT_EQ(rearj(linux_options, {"*.zip"}), 0) << rearj_out();
    EXPECT_TRUE(fs::exists(work + "/x.arj")) << rearj_out();
    EXPECT_FALSE(fs::exists(work + "/y.arj")) << rearj_out();
}

TEST_F(rearj_options_rearj, simulation_converts_nothing_and_the_slash_form_is_not_a_switch) {
    make_zip("x.zip", {"a.txt"});
    pick(17); // Z - simulate operation
    pick(1);
    const std::string menu_text = rearj_options();
    ASSERT_EQ(menu_text, " /z" + std::string(1, run_mark));
    const std::string linux_options = rearj_switches_for_linux(" /z");
    EXPECT_EQ(linux_options, " -z");

    rearj(linux_options, {"x.zip"});
    EXPECT_NE(rearj_out().find("simulation"), std::string::npos) << rearj_out();
    EXPECT_FALSE(fs::exists(work + "/x.arj")) << rearj_out();
    EXPECT_TRUE(fs::exists(work + "/x.zip"));

    // The menu's own form is read as one more name: the conversion is real.
    ASSERT_EQ(rearj(" /z", {"x.zip"}), 0) << rearj_out();
    EXPECT_EQ(rearj_out().find("simulation"), std::string::npos) << rearj_out();
    EXPECT_TRUE(fs::exists(work + "/x.arj")) << rearj_out();
}

} // namespace
