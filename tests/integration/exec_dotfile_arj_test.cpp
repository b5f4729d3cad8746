// Add, Freshen, Move and Update with the real arj in a directory holding
// dotfiles: every form runs to its end, under a watchdog, and stores the names
// arj stores in the same directory without them, plus the dotfiles the form
// reaches as arj stores a name without a path ("a -e /abs/.top").
#include "exec/dotfile_form.h"
#include "exec/runners.h"
#include "exec_fixture.h"
#include "platform/files/files.h"
#include "platform/programs/dos_names.h"
#include "tests/support/box_at_wait.h"
#include "tests/support/real_arj.h"
#include "tests/support/watched_child.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/wait.h>

using namespace exec_test;
using names = std::set<std::string>;

namespace {

using kv_test::hung;
using kv_test::watchdog_seconds;

// What the runner of an adding line does: the guard, then the runner.
void run_adding_quick(const char* command, const char* archive) {
    std::string switches;
    std::string files;
    if (settle_dotfile_form(switches, archive, files))
        run_arj_quick((command + switches).c_str(), archive);
}
void run_adding_command(const char* command, const char* given_switches, const char* archive,
                        const char* given_files) {
    std::string switches = given_switches;
    std::string files = given_files;
    if (settle_dotfile_form(switches, archive, files))
        run_arj_command(command, switches.c_str(), archive, files.c_str());
}

class dotfile_arj : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        control = root + "/control";
        for (const std::string& d : {work, control}) {
            write_text(d + "/a.txt", "a\n");
            write_text(d + "/b", "b\n");
            write_text(d + "/sub/.cfg", "cfg\n");
        }
        write_text(work + "/.top", "top\n");
    }

    // Runs body in a process group of its own, its output kept in a file; a
    // child still there after the watchdog's time is killed with its group
    // (a hanging arj with it). Returns the exit code, or hung.
    int watched(const std::function<void()>& body) {
        return kv_test::run_watched(root + "/child_out.txt", "/dev/null", body);
    }

    // The real arj through the shell, under the same watchdog.
    std::string arj_in(const std::string& dir, const std::string& arguments) {
        return kv_test::run_arj(dir, home, arguments + " </dev/null", nullptr,
                                "timeout " + std::to_string(watchdog_seconds) + " arj");
    }

    names stored(const std::string& archive) {
        names found;
        for (const std::string& line : lines_of(arj_in(root, "v " + archive))) {
            const std::size_t mark = line.find(") ");
            if (mark == 3 && std::all_of(line.begin(), line.begin() + 3, ::isdigit))
                found.insert(line.substr(5));
        }
        return found;
    }

    // What arj stores of the work directory's dotfile by itself.
    names dotfile_alone() {
        const std::string archive = root + "/alone.arj";
        ::unlink(archive.c_str()); // an add to it would hang on its ".top"
        arj_in(root, "a -e " + archive + " " + work + "/.top");
        return stored(archive);
    }

    static names joined(names a, const names& b) {
        a.insert(b.begin(), b.end());
        return a;
    }

    std::string control;
};

struct form {
    const char* label;
    const char* command;
    const char* switches;
    const char* files; // "@" stands for the directory the form runs in
    bool quick;        // the Fast pull-down's runner: no switches, no names
    bool reaches_top;  // the form takes ".top" where it exists
};

std::string in_dir(const std::string& text, const std::string& dir) {
    std::string out;
    for (const char c : text)
        out += c == '@' ? dir : std::string(1, c);
    return out;
}

// The words in single quotes, so that the shell expands no wildcard.
std::string shell_words(const std::string& text) {
    std::string out;
    for (const std::string& w : platform::split_command_tail(text))
        out += " '" + w + "'";
    return out;
}

} // namespace

TEST_F(dotfile_arj, every_add_form_ends_and_stores_what_arj_stores_without_the_dotfile) {
    const form forms[] = {
        {"fast add", "a", "", "", true, true},
        {"fast update", "u", "", "", true, true},
        {"fast freshen", "f", "", "", true, true},
        {"star", "a", "", "*", false, true},
        {"star dot star", "a", "", "*.*", false, true},
        {"typed dotfile", "a", "", ".top", false, true},
        {"dot slash", "a", "", "./.top ./a.txt", false, true},
        {"recursion", "a", " -r+", "*", false, true},
        {"move", "m", "", "*", false, true},
        {"update", "u", " -jm", "*", false, true},
        {"freshen names", "f", "", "!@/../names.lst", false, true},
    };
    write_text(root + "/names.lst", ".top\na.txt\nsub/.cfg\n");
    const names top_alone = dotfile_alone();
    ASSERT_EQ(top_alone, names{".top"});
    for (const form& f : forms) {
        SCOPED_TRACE(f.label);
        const std::string archive = root + "/work.arj";
        const std::string control_archive = root + "/control.arj";
        // Freshen and Update start from an archive holding a.txt, and in the
        // work directory the dotfile too: an entry that alone hangs arj.
        for (const std::string* dir : {&work, &control}) {
            const std::string a = dir == &work ? archive : control_archive;
            ::unlink(a.c_str());
            if (*f.command == 'f' || *f.command == 'u') {
                std::string start = "a -e " + a + " " + *dir + "/a.txt";
                if (dir == &work) start += " " + work + "/.top";
                arj_in(*dir, start);
            }
        }
        const std::string files = in_dir(f.files, work);
        const int status = watched([&] {
            screen->push_key(13);
            if (f.quick)
                run_adding_quick(f.command, archive.c_str());
            else
                run_adding_command(f.command, f.switches, archive.c_str(), files.c_str());
        });
        ASSERT_EQ(status, 0) << read_file(root + "/child_out.txt");

        const std::string control_files = in_dir(f.files, control);
        arj_in(control, std::string(f.command) + shell_words(f.switches) + " " + control_archive +
                            shell_words(control_files));
        const names expected = joined(stored(control_archive), f.reaches_top ? top_alone : names{});
        EXPECT_EQ(stored(archive), expected);
        if (*f.command == 'm') {
            EXPECT_FALSE(exists(work + "/.top"));
            EXPECT_FALSE(exists(work + "/a.txt"));
            write_text(work + "/a.txt", "a\n");
            write_text(work + "/b", "b\n");
            write_text(work + "/.top", "top\n");
            write_text(control + "/a.txt", "a\n");
            write_text(control + "/b", "b\n");
        }
    }
}

// Absolute names never hang arj: the browser's list reaches it as it is, also
// with "-p", and stores what arj stores of it run by hand.
TEST_F(dotfile_arj, a_list_of_absolute_paths_runs_as_given) {
    const std::string list = root + "/add.lst";
    write_text(list, work + "/.top\n" + work + "/a.txt\n" + work + "/sub/.cfg\n");
    for (const char* switches : {"", " -p"}) {
        SCOPED_TRACE(switches);
        const std::string archive = root + "/list.arj";
        const std::string by_hand = root + "/by_hand.arj";
        ::unlink(archive.c_str());
        ::unlink(by_hand.c_str());
        const std::string files = "!" + list;
        const int status = watched([&] {
            screen->push_key(13);
            run_adding_command("a", switches, archive.c_str(), files.c_str());
            // The form ran as given.
            if (screen->console.find("ARJ a  " + std::string(switches).substr(
                                                     switches[0] ? 1 : 0)) == std::string::npos)
                ::_exit(3);
        });
        ASSERT_EQ(status, 0) << read_file(root + "/child_out.txt");
        arj_in(work, std::string("a") + switches + " " + by_hand + " " + files);
        EXPECT_EQ(stored(archive), stored(by_hand));
        EXPECT_EQ(stored(archive).count(work.substr(1) + "/.top"), 1u);
    }
}

// A form that -jf would store otherwise is refused: no arj starts, the box
// names the dotfile, and the list files are gone.
TEST_F(dotfile_arj, a_form_that_cannot_be_made_safe_is_refused) {
    ASSERT_TRUE(platform::append_line(add_list_path(), work + "/a.txt"));
    const std::string archive = root + "/refused.arj";
    const std::string files = work + "/b .top";
    const std::string box = root + "/box.txt";
    const int status = watched([&] {
        platform::set_video_mode(platform::video_mode_colour_text);
        screen->on_input_exhausted = [&] {
            write_text(box, kv_test::rows_shown());
            screen->on_input_exhausted = nullptr;
            screen->push_key(13);
        };
        run_adding_command("a", "", archive.c_str(), files.c_str());
        if (!screen->console.empty()) ::_exit(3); // no child screen, no echo
        if (platform::file_exists(add_list_path())) ::_exit(4);
    });
    ASSERT_EQ(status, 0);
    EXPECT_NE(read_file(box).find("Files: ARJ would hang on .top"), std::string::npos)
        << read_file(box);
    EXPECT_FALSE(exists(archive));
}

// Joined onto an archive holding a root ".top", arj's j ends and the target
// holds both archives' entries; onto one without, the form is as given.
TEST_F(dotfile_arj, a_join_onto_an_archive_holding_a_dotfile_ends) {
    const std::string target = root + "/target.arj";
    const std::string plain = root + "/plain.arj";
    const std::string other = root + "/other.arj";
    arj_in(work, "a -jf " + target + " .top a.txt");
    arj_in(work, "a " + plain + " a.txt");
    arj_in(work, "a " + other + " b");
    for (const std::string& onto : {target, plain}) {
        SCOPED_TRACE(onto);
        const names before = stored(onto);
        const int status = watched([&] {
            screen->push_key(13);
            std::string switches = " -y";
            settle_join_form(switches, onto);
            if (switches != (onto == target ? " -jf -y" : " -y")) ::_exit(3);
            run_arj_command("j", switches.c_str(), onto.c_str(), other.c_str());
        });
        ASSERT_EQ(status, 0) << read_file(root + "/child_out.txt");
        EXPECT_EQ(stored(onto), joined(before, names{"b"}));
    }
}

// arj opens "t.arj" for "t" even where a file "t" is there: the guard reads
// the archive arj will change, not the bare name.
TEST_F(dotfile_arj, the_join_guard_reads_the_archive_arj_opens) {
    const std::string plain = root + "/plain.arj";
    arj_in(work, "a -jf " + root + "/t.arj .top a.txt");
    arj_in(work, "a " + plain + " a.txt");
    std::filesystem::copy_file(plain, root + "/t");
    std::string switches = " -y";
    settle_join_form(switches, root + "/t");
    EXPECT_EQ(switches, " -jf -y");
}
