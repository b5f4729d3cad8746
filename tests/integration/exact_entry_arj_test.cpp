// Enter at the archive browser's cursor acts on that one entry: an archive
// holding "a.txt" and "sub/a.txt", each line that takes archived names run
// through its pull-down with the real runners and the real arj, the browser
// answering with the root's "a.txt" at the cursor. Only that entry changes.
#include "app/add_menu.h"
#include "app/chooser_services.h"
#include "app/extract_menu.h"
#include "app/misc_menu.h"
#include "app/read_menu.h"
#include "app/shell_menu.h"
#include "archive/archive_browser.h"
#include "archive/extract_check.h"
#include "exec/runners.h"
#include "exec/workflows.h"
#include "exec_fixture.h"
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "tests/support/box_at_wait.h"
#include "tests/support/menu_keys.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/real_arj.h"

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace exec_test;

namespace {

// The initialiser runs before main, so the private temporary directory is registered ahead of any
// test. Googletest takes ownership of the environment object; the variable itself is there only to
// make the call happen.
const auto* const tmpdir_environment =
    ::testing::AddGlobalTestEnvironment(new kv_test::private_tmpdir("kvexacttmp"));

// Written by fresh() and read by fake_dir_browser, which has no fixture to ask.
std::string archive_path;

std::string fake_dir_browser(int, const char*) {
    return archive_path;
}

// The name goes into session_state.file_list before the return value says to use it. "a.txt" is
// also the last part of the other stored name, "sub/a.txt", so a runner matching on the file name
// alone would hit both entries and fail the checks.
int fake_archive_browser(int, const char*) {
    field_set(session_state.file_list, "a.txt");
    return archive_name_at_cursor;
}

// The initialisers are positional: the two browsers are replaced and the remaining slots hold the
// real functions, so their order must follow the members of chooser_services.
const chooser_services with_real_runners{
    fake_dir_browser, fake_archive_browser, run_arj_quick,   run_arj_command,
    run_arj_print,    extract_entries_safe, run_arj_backup,  view_from_archive,
    scan_archive,     sort_archive,         edit_in_archive, convert_archives};

// One menu line with its input and its expected result. Input comes by two routes: keys feeds the
// headless screen, while answers is read by the child process from descriptor 0. check receives
// the fixture because the lambdas are not members, which is why the helpers they call are public.
struct entry_case {
    const char* label;
    const pull_down* menu;
    int line;
    std::function<void(platform::headless_backend&)> keys; // after the line is picked
    const char* answers;                                   // arj's standard input
    std::function<void(class exact_entry&, const std::string& out)> check;
};

class exact_entry : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        // use_chooser_services hands back the services it replaces; they are kept so that TearDown
        // can reinstall them for later tests.
        real_ = use_chooser_services(with_real_runners);
    }
    void TearDown() override {
        use_chooser_services(real_);
        scratch::TearDown();
    }

  public:
    // The work directory holding the two files and the archive of both.
    void fresh() {
        // All cases run inside one TEST_F, so SetUp runs only once and this method has to clear
        // what the previous case left in the directories, the archive and the session.
        remove_temp_names();
        [[maybe_unused]] const int removed =
            std::system(("rm -rf '" + work + "'/* '" + records + "'/*").c_str());
        write_text(work + "/a.txt", "root-entry\n");
        ::mkdir((work + "/sub").c_str(), 0755);
        write_text(work + "/sub/a.txt", "inner-entry\n");
        archive_path = work + "/t.arj";
        ASSERT_EQ(arj("a " + archive_path + " a.txt sub/a.txt"), 0);
        // This also wipes the editor name and the file list, so a case must set its own session
        // fields after fresh().
        session_state = session_state_t{};
        session_state.start_video_mode = platform::video_mode_user;
        platform::set_video_mode(platform::video_mode_colour_text);
        fill_rect_char(1, 1, 25, 80, 0xB2);
    }
    std::vector<std::string> stored_names() {
        std::vector<std::string> names;
        // A listing line such as "001) a.txt" has ')' at index 3 and a blank at index 4, and
        // substr(5) gives "a.txt". The size test comes first, which keeps both indexes in range
        // and the name non-empty.
        for (const std::string& line : lines_of(kv_test::run_arj(work, home, "v " + archive_path)))
            if (line.size() > 5 && line[3] == ')' && line[4] == ' ')
                names.push_back(line.substr(5));
        return names;
    }
    // An entry's text, taken out with the paths into a directory of the test's own.
    std::string stored(const std::string& name) {
        const std::string out = root + "/check/";
        // Without this removal, a file extracted by an earlier call could be read in place of an
        // entry the archive no longer holds.
        [[maybe_unused]] const int removed = std::system(("rm -rf '" + out + "'").c_str());
        kv_test::run_arj(work, home, "x -y " + archive_path + " " + out);
        return read_file(out + name);
    }
    std::vector<std::string> files_under(const std::string& directory) {
        return platform::files_in_tree(directory);
    }
    std::string work_dir() const { return work; }
    std::string records_dir() const { return records; }

    // Runs the line with its keys, arj reading answers, and what the children
    // wrote caught.
    std::string run_line(const entry_case& c) {
        const std::string answers = root + "/answers.txt";
        write_text(answers, c.answers);
        // The redirection is made on the descriptor, not on a C++ stream, because arj is a
        // separate process and inherits descriptor 0. The duplicate brings the test's own input
        // back afterwards.
        const int saved_in = ::dup(STDIN_FILENO);
        const int in = ::open(answers.c_str(), O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        ::close(in);
        // Keys are queued before the menu starts, in the order it will consume them: the menu line
        // first, then the case's own keys.
        kv_test::pick_row(*screen, c.line);
        c.keys(*screen);
        int enters = 0; // "Press ENTER to continue:", and no more
        // Called when the queue runs dry. Three times it supplies an Enter; after that it adds
        // nothing, and the wait ends in headless_script_exhausted, so an unexpected prompt becomes
        // a failure and not a hang.
        screen->on_input_exhausted = [&] {
            if (++enters <= 3) screen->push_key(keys::enter);
        };
        const std::string out = caught_output([&] {
            empty_command_fields();
            try {
                run_item_pull_down(*c.menu);
            } catch (const platform::headless_script_exhausted&) {
                // Catching here, inside the captured call, lets run_line go on to restore standard
                // input and still return the output.
                ADD_FAILURE() << "waiting for a key:\n" << kv_test::rows_shown();
            }
        });
        // The callback refers to the local counter, so it must be gone before this function
        // returns.
        screen->on_input_exhausted = nullptr;
        ::dup2(saved_in, STDIN_FILENO);
        ::close(saved_in);
        return out;
    }

  private:
    chooser_services real_{};
};

const std::vector<std::string> both = {"a.txt", "sub/a.txt"};

void execute(platform::headless_backend& s) {
    kv_test::pick_row(s, 1); // the switch menu's Execute
}
// The target is typed before Execute is picked, since the switch menu comes after the prompt for
// it.
void target_out(platform::headless_backend& s) {
    kv_test::type_line(s, "out");
    execute(s);
}

TEST_F(exact_entry, every_line_taking_archived_names_acts_on_the_entry_at_the_cursor) {
    const entry_case cases[] = {
        {"Delete", &extract_pull_down, 1, execute, "",
         [](exact_entry& t, const std::string& out) {
             EXPECT_EQ(t.stored_names(), std::vector<std::string>{"sub/a.txt"}) << out;
         }},
        {"Extract", &extract_pull_down, 2, target_out, "y\n",
         [](exact_entry& t, const std::string& out) {
             EXPECT_EQ(t.files_under(t.work_dir() + "/out"), std::vector<std::string>{"a.txt"})
                 << out;
             // Both entries would land on the same "out/a.txt" if paths were dropped, so the list
             // of files alone could not tell which one was extracted; the content does.
             EXPECT_EQ(read_file(t.work_dir() + "/out/a.txt"), "root-entry\n");
         }},
        {"Xtract", &extract_pull_down, 3, target_out, "y\n",
         [](exact_entry& t, const std::string& out) {
             EXPECT_EQ(t.files_under(t.work_dir() + "/out"), std::vector<std::string>{"a.txt"})
                 << out;
         }},
        {"Freshen", &add_pull_down, 2, execute, "",
         [](exact_entry& t, const std::string& out) {
             EXPECT_EQ(t.stored("a.txt"), "root-newer\n") << out;
             // The copy of "sub/a.txt" on disk is newer too, so the old text shows that the entry
             // was passed over, not that it was up to date.
             EXPECT_EQ(t.stored("sub/a.txt"), "inner-entry\n") << out;
         }},
        {"Name change", &misc_pull_down, 4, execute, "b.txt\n",
         [](exact_entry& t, const std::string& out) {
             EXPECT_EQ(t.stored_names(), (std::vector<std::string>{"b.txt", "sub/a.txt"})) << out;
         }},
        {"Remove paths", &misc_pull_down, 6, execute, "",
         [](exact_entry& t, const std::string& out) { EXPECT_EQ(t.stored_names(), both) << out; }},
        {"Test", &misc_pull_down, 7, execute, "",
         [](exact_entry&, const std::string& out) {
             EXPECT_NE(out.find("Testing a.txt"), std::string::npos) << out;
             EXPECT_EQ(out.find("sub/a.txt"), std::string::npos) << out;
         }},
        {"Sample", &read_pull_down, 3, execute, "y\ny\n",
         [](exact_entry&, const std::string& out) {
             EXPECT_NE(out.find("root-entry"), std::string::npos) << out;
             EXPECT_EQ(out.find("inner-entry"), std::string::npos) << out;
         }},
        {"Where", &read_pull_down, 4, execute, "y\n0\ninner\n\n",
         [](exact_entry&, const std::string& out) {
             // The text searched for, "inner", occurs only in the entry that was not chosen, so
             // any hit reported means the search went too far.
             EXPECT_EQ(out.find("sub/a.txt"), std::string::npos) << out;
             EXPECT_EQ(out.find("occurrence"), std::string::npos) << out;
         }},
        {"Print", &read_pull_down, 2,
         [](platform::headless_backend& s) {
             kv_test::pick_row(s, 1); // Print to file
             kv_test::type_line(s, "printed.txt");
             execute(s);
         },
         "",
         [](exact_entry& t, const std::string& out) {
             const std::string printed = read_file(t.work_dir() + "/printed.txt");
             EXPECT_NE(printed.find("root-entry"), std::string::npos) << printed << out;
             EXPECT_EQ(printed.find("inner-entry"), std::string::npos) << printed;
         }},
        {"View", &read_pull_down, 1, execute, "",
         [](exact_entry& t, const std::string& out) {
             EXPECT_EQ(read_file(t.records_dir() + "/shown"), "root-entry\n") << out;
         }},
        {"Edit", &shell_pull_down, 2, execute, "",
         [](exact_entry& t, const std::string& out) {
             EXPECT_EQ(t.stored("a.txt"), "root-entry\nedited\n") << out;
             EXPECT_EQ(t.stored("sub/a.txt"), "inner-entry\n") << out;
         }},
    };
    for (const entry_case& c : cases) {
        SCOPED_TRACE(c.label);
        fresh();
        recorder("sensible-pager", "cat -- \"$@\" > \"$KV_RECORDS/shown\"\n");
        recorder("myedit", "echo edited >> \"$1\"\n");
        field_set(session_state.display.editor_name, "myedit");
        if (std::string(c.label) == "Freshen") {
            // Both files newer than their entries: only the chosen one is taken.
            write_text(work + "/a.txt", "root-newer\n");
            write_text(work + "/sub/a.txt", "inner-newer\n");
            // The new texts are as long as the old ones, so the time is what marks the files as
            // newer. Ten seconds ahead clears the two-second steps of DOS file times.
            const ::utimbuf later{::time(nullptr) + 10, ::time(nullptr) + 10};
            ::utime((work + "/a.txt").c_str(), &later);
            ::utime((work + "/sub/a.txt").c_str(), &later);
        }
        const std::string out = run_line(c);
        c.check(*this, out);
    }
}

} // namespace
