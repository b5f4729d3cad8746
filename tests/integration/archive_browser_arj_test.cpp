// The archive browser on archives made by the real arj: the views, and list
// file lines and names that the real arj then selects exactly the marked
// files with.
#include "archive/archive_browser.h"
#include "archive/archive_view.h"

#include "select/selection_list.h"
#include "state/session_state.h"
#include "state/temp_names.h"
#include "tests/support/files.h"
#include "tests/support/headless_steps.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/real_arj.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scratch_dir.h"
#include "tests/unit/ui_test_support.h"
#include "ui/screen.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::row_text;

namespace {

using kv_test::read_file;
using kv_test::write_file;

std::string padded(std::string text) {
    text.resize(20, ' ');
    return text;
}

// The list files go to a private directory fixed before the first one is asked for.
const auto* const tmpdir_environment =
    ::testing::AddGlobalTestEnvironment(new kv_test::private_tmpdir("kvabarjtmp"));

class arj_browser : public ui_screen {
  protected:
    kv_test::scratch_dir scratch{"kvabarj"};
    std::string root = scratch.path();
    std::string home, work, out, archive;
    kv_test::headless_steps script;
    std::optional<kv_test::scoped_environment> environment;

    void SetUp() override {
        ui_screen::SetUp();
        home = root + "/home";
        work = root + "/work";
        out = root + "/out";
        for (const std::string& d : {home, work, out, root + "/tmp"})
            ::mkdir(d.c_str(), 0755);
        environment.emplace(std::vector<std::pair<std::string, std::string>>{
            {"HOME", home}, {"PATH", kv_test::own_path}});
        archive = root + "/test.arj";
        remove_temp_names();
        session_state.file_list[0] = '\0';
        script.attach(*term);
    }
    void TearDown() override {
        script.detach();
        remove_temp_names();
        ASSERT_TRUE(scratch.remove());
        ui_screen::TearDown();
        environment.reset();
    }

    // Files of the work directory, each holding its own name.
    void make_files(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            for (std::size_t slash = name.find('/'); slash != std::string::npos;
                 slash = name.find('/', slash + 1))
                ::mkdir((work + "/" + name.substr(0, slash)).c_str(), 0755);
            write_file(work + "/" + name, "contents of " + name + "\n");
        }
    }

    // The real arj in directory, its output added to arj.log.
    int arj(const std::string& directory, const std::vector<std::string>& words) {
        int status = -1;
        const std::string said = kv_test::run_arj_words(directory, home, words, &status);
        std::ofstream(root + "/arj.log", std::ios::app) << said;
        return status;
    }

    void make_archive(const std::vector<std::string>& names,
                      const std::vector<std::string>& switches = {}) {
        make_files(names);
        std::vector<std::string> words = {"a"};
        words.insert(words.end(), switches.begin(), switches.end());
        words.push_back(archive);
        words.insert(words.end(), names.begin(), names.end());
        ASSERT_EQ(arj(work, words), 0) << read_file(root + "/arj.log");
    }

    // Every file under out, as paths relative to it, sorted.
    std::vector<std::string> extracted() {
        std::vector<std::string> found;
        std::function<void(const std::string&)> walk = [&](const std::string& rel) {
            platform::directory_search search;
            if (!search.find_first(out + rel, "*.*", platform::attr_directory)) return;
            do {
                const platform::find_entry& e = search.entry();
                if (e.name == "." || e.name == "..") continue;
                if (e.attributes & platform::attr_directory)
                    walk(rel + "/" + e.name);
                else
                    found.push_back((rel + "/" + e.name).substr(1));
            } while (search.find_next());
        };
        walk("");
        std::sort(found.begin(), found.end());
        return found;
    }

    void then(std::function<void()> phase) { script.then(std::move(phase)); }
    void then_keys(std::initializer_list<std::uint16_t> codes) { script.then_keys(codes); }
    int run(int kind = browse_extract) {
        const int result = archive_browser(kind, archive.c_str());
        EXPECT_EQ(script.ran(), script.count()) << "every phase ran";
        return result;
    }
    static std::vector<std::string> rows(int count) {
        std::vector<std::string> r;
        for (int i = 0; i < count; ++i)
            r.push_back(row_text(3 + i, 3, 22));
        return r;
    }
    static std::vector<std::string> shown(std::initializer_list<std::string> texts) {
        std::vector<std::string> r;
        for (const std::string& t : texts)
            r.push_back(padded(t));
        return r;
    }
};

const std::vector<std::string> example = {"A.TXT", "SUB/B.TXT", "SUB/DEEP/C.TXT", "D.TXT"};

TEST_F(arj_browser, marked_names_extract_exactly_the_marked_files) {
    make_archive(example);
    then([&] {
        EXPECT_EQ(rows(4), shown({"SUB <DIR>", "A.TXT", "D.TXT", ""}));
        term->push_keys({keys::end, keys::space, keys::home, keys::enter}); // D.TXT, then SUB
    });
    then([&] {
        EXPECT_EQ(rows(4), shown({"ARJ ROOT <DIR>", "DEEP <DIR>", "B.TXT", ""}));
        EXPECT_EQ(row_text(7, 27, 35), "SUB\\     ");
        term->push_keys({keys::end, keys::space, keys::up, keys::enter}); // B.TXT, then DEEP
    });
    then([&] {
        EXPECT_EQ(rows(3), shown({"ARJ ROOT <DIR>", "C.TXT", ""}));
        term->push_keys({keys::end, keys::space, keys::enter});
    });
    ASSERT_EQ(run(), 0);
    const std::string list = selection_list_file(browse_extract);
    EXPECT_EQ(read_file(list), "D.TXT\nSUB/B.TXT\nSUB/DEEP/C.TXT\n");
    EXPECT_EQ(arj(root, {"x", "-y", archive, out + "/", "!" + list}), 0)
        << read_file(root + "/arj.log");
    EXPECT_EQ(extracted(), (std::vector<std::string>{"D.TXT", "SUB/B.TXT", "SUB/DEEP/C.TXT"}));
    EXPECT_EQ(read_file(out + "/SUB/DEEP/C.TXT"), "contents of SUB/DEEP/C.TXT\n");
}

TEST_F(arj_browser, the_name_under_the_cursor_is_one_arj_finds) {
    write_file(root + "/comment.txt", "An archive comment\n");
    make_archive(example, {"-jm", "-z" + root + "/comment.txt"});
    then_keys({keys::enter, keys::end, keys::enter});
    ASSERT_EQ(run(), 5);
    EXPECT_STREQ(session_state.file_list, "SUB/B.TXT");
    EXPECT_EQ(arj(root, {"x", "-y", archive, out + "/", session_state.file_list}), 0);
    EXPECT_EQ(extracted(), (std::vector<std::string>{"SUB/B.TXT"}));
}

TEST_F(arj_browser, long_names_and_blanks_reach_arj_whole) {
    const std::vector<std::string> names = {"A directory of long name/my file number one.txt",
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ.TXT", "KEEP.TXT"};
    make_archive(names);
    then([&] {
        EXPECT_EQ(rows(3), shown({"A directory  <DIR>", "ABCDEFGHIJKLMNOPQ", "KEEP.TXT"}));
        term->push_keys({keys::down, keys::space, keys::home, keys::enter});
    });
    then([&] {
        EXPECT_EQ(rows(2), shown({"ARJ ROOT <DIR>", "my file number on"}));
        term->push_keys({keys::end, keys::space, keys::enter});
    });
    ASSERT_EQ(run(), 0);
    const std::string list = selection_list_file(browse_extract);
    EXPECT_EQ(read_file(list), "ABCDEFGHIJKLMNOPQRSTUVWXYZ.TXT\n"
                               "A directory of long name/my file number one.txt\n");
    EXPECT_EQ(arj(root, {"x", "-y", archive, out + "/", "!" + list}), 0);
    EXPECT_EQ(extracted(),
              (std::vector<std::string>{"A directory of long name/my file number one.txt",
                                        "ABCDEFGHIJKLMNOPQRSTUVWXYZ.TXT"}));
}

// A self-extracting archive, and an archive behind a stub of random bytes
// holding false header ids: the search finds the archive behind both.
TEST_F(arj_browser, finds_the_archive_behind_a_stub) {
    make_archive(example, {"-je"});
    const std::string sfx = read_file(archive);
    ASSERT_GT(sfx.size(), 25000u) << "a self-extractor is a program in front of the archive";
    then([&] {
        EXPECT_EQ(rows(3), shown({"SUB <DIR>", "A.TXT", "D.TXT"}));
        term->push_key(keys::esc);
    });
    EXPECT_EQ(run(), 1);

    std::remove(archive.c_str());
    make_archive(example, {"-m0"});
    std::mt19937 random(7);
    std::string stub(20000,
                     '\0'); // below the search limit: a false pair past it would end the search
    for (char& c : stub)
        c = static_cast<char>(random() & 0xFF);
    for (std::size_t at = 100; at + 4 < stub.size(); at += 997) {
        stub[at] = '\x60';
        stub[at + 1] = '\xEA';
        stub[at + 2] = static_cast<char>(at & 0xFF);
        stub[at + 3] = static_cast<char>((at >> 8) & 0x07); // sizes up to 2047: CRC checked
    }
    write_file(archive, stub + read_file(archive));
    script.clear();
    then([&] {
        EXPECT_EQ(rows(3), shown({"SUB <DIR>", "A.TXT", "D.TXT"}));
        term->push_keys({keys::end, keys::enter});
    });
    EXPECT_EQ(run(), 5);
    EXPECT_STREQ(session_state.file_list, "D.TXT");
}

// Stored names holding arj's wildcard characters select themselves only: the
// list file gives each "*", "?" and "[" as a class of its own, so deleting
// the marked names leaves every name they would match as patterns.
TEST_F(arj_browser, wildcard_names_select_only_themselves) {
    make_files(
        {"star*.txt", "starfish.txt", "q?m.txt", "qam.txt", "x[a].txt", "xa.txt", "line\nend.txt"});
    // In this order, each name given in the form that selects it alone.
    ASSERT_EQ(arj(work, {"a", archive, "line\nend.txt", "q[?]m.txt", "qam.txt", "star[*].txt",
                         "starfish.txt", "x[[]a].txt", "xa.txt"}),
              0)
        << read_file(root + "/arj.log");
    then([&] {
        EXPECT_EQ(rows(7), shown({"line?end.txt", "q?m.txt", "qam.txt", "star*.txt", "starfish.txt",
                                  "x[a].txt", "xa.txt"}));
        term->push_keys({keys::space, keys::space, keys::down, keys::space, keys::down, keys::space,
                         keys::home, keys::enter});
    });
    then([&] {
        EXPECT_EQ(row_text(11, 12, 67).substr(0, 48),
                  "Archive: Left out, ARJ cannot take: line?end.txt");
        term->push_key(keys::enter);
    });
    ASSERT_EQ(run(), 0);
    const std::string list = selection_list_file(browse_extract);
    EXPECT_EQ(read_file(list), "q[?]m.txt\nstar[*].txt\nx[[]a].txt\n");
    EXPECT_EQ(arj(root, {"x", "-y", archive, out + "/", "!" + list}), 0);
    EXPECT_EQ(extracted(), (std::vector<std::string>{"q?m.txt", "star*.txt", "x[a].txt"}));
    EXPECT_EQ(arj(root, {"d", "-y", archive, "!" + list}), 0);
    std::remove((out + "/q?m.txt").c_str());
    std::remove((out + "/star*.txt").c_str());
    std::remove((out + "/x[a].txt").c_str());
    EXPECT_EQ(arj(root, {"x", "-y", archive, out + "/"}), 0);
    EXPECT_EQ(extracted(),
              (std::vector<std::string>{"line\nend.txt", "qam.txt", "starfish.txt", "xa.txt"}));
}

// The only mark left out: nothing is listed, and the cursor entry is not taken instead.
TEST_F(arj_browser, a_mark_left_out_is_not_replaced_by_the_cursor_entry) {
    make_files({"line\nend.txt", "plain.txt"});
    ASSERT_EQ(arj(work, {"a", archive, "line\nend.txt", "plain.txt"}), 0);
    then_keys({keys::space, keys::enter}); // mark the first, Enter on the other
    then_keys({keys::enter});              // the box
    EXPECT_EQ(run(), 1);
    EXPECT_FALSE(platform::file_exists(selection_list_file(browse_extract)));
    EXPECT_STREQ(session_state.file_list, "");

    script.clear();
    then_keys({keys::enter}); // nothing marked, the cursor on the name with a line end
    then([&] {
        EXPECT_EQ(row_text(11, 12, 67).substr(0, 48),
                  "Archive: Left out, ARJ cannot take: line?end.txt");
        term->push_key(keys::enter);
    });
    EXPECT_EQ(run(), 1);
    EXPECT_STREQ(session_state.file_list, "");
}

} // namespace

namespace {

// arj on Linux stores names as the file system has them (UTF-8, host Unix):
// the browser shows their CP437 glyphs, "?" for characters without one, and
// hands arj the stored bytes, which arj finds.
TEST_F(arj_browser, utf8_names_show_as_cp437_and_extract_by_their_stored_name) {
    const std::string ete = "\xC3\xA9t\xC3\xA9.txt";
    const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC.txt";
    make_archive({ete, nihon});
    then([&] {
        EXPECT_EQ(rows(3), shown({"\x82t\x82.txt", "??.txt", ""}));
        term->push_keys({keys::end, keys::enter});
    });
    ASSERT_EQ(run(), 5);
    EXPECT_EQ(std::string(session_state.file_list), nihon);
    EXPECT_EQ(arj(root, {"e", "-y", archive, out + "/", session_state.file_list}), 0)
        << read_file(root + "/arj.log");
    EXPECT_EQ(extracted(), (std::vector<std::string>{nihon}));
    EXPECT_EQ(read_file(out + "/" + nihon), "contents of " + nihon + "\n");

    script.clear();
    then_keys({keys::space, keys::enter});
    ASSERT_EQ(run(), 0);
    const std::string list = selection_list_file(browse_extract);
    EXPECT_EQ(read_file(list), ete + "\n");
    EXPECT_EQ(arj(root, {"e", "-y", archive, out + "/", "!" + list}), 0);
    EXPECT_EQ(extracted(), (std::vector<std::string>{ete, nihon})); // sorted
}

} // namespace

namespace {

// Bytes arj cannot pack smaller: a file of them spans volumes.
std::string incompressible(std::size_t size) {
    std::mt19937 random(19);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// A set of three volumes made by arj: the browser lists the entries of all of
// them, the file that spans them once; with -v arj gives that file whole.
TEST_F(arj_browser, a_volume_set_is_browsed_whole) {
    make_files({"small.txt", "late.txt"});
    const std::string big = incompressible(200000);
    write_file(work + "/big", big);
    archive = root + "/set.arj";
    ASSERT_EQ(arj(work, {"a", "-v80k", "-y", archive, "small.txt", "big", "late.txt"}), 0)
        << read_file(root + "/arj.log");
    ASSERT_TRUE(platform::file_exists(root + "/set.a01"));
    ASSERT_TRUE(platform::file_exists(root + "/set.a02"));
    ASSERT_FALSE(platform::file_exists(root + "/set.a03"));
    then([&] {
        EXPECT_EQ(rows(4), shown({"small.txt", "big", "late.txt", ""}));
        term->push_keys({keys::end, keys::enter});
    });
    ASSERT_EQ(run(), 5);
    EXPECT_STREQ(session_state.file_list, "late.txt");
    EXPECT_EQ(arj(root, {"x", "-v", "-y", archive, out + "/"}), 0) << read_file(root + "/arj.log");
    EXPECT_EQ(read_file(out + "/big"), big);
    EXPECT_EQ(read_file(out + "/late.txt"), "contents of late.txt\n");
}

} // namespace

namespace {

// arj -a1 stores directories as entries of their own: each shows once as a
// directory, an empty one can be entered, and the files inside mark as ever.
TEST_F(arj_browser, directory_entries_of_a1_are_directories) {
    make_files({"EXE/a.exe", "EXE/sub/b.txt", "root.txt"});
    for (const char* d : {"/empty", "/EXE/inner"})
        ::mkdir((work + d).c_str(), 0755);
    ASSERT_EQ(arj(work, {"a", "-a1", "-r", "-y", archive, "*"}), 0) << read_file(root + "/arj.log");
    // The directories in the order arj read them from the disk.
    const auto press_down = [&](std::size_t times) {
        for (std::size_t i = 0; i < times; ++i)
            term->push_keys({keys::down});
    };
    std::size_t exe_row = 0;
    then([&] {
        std::vector<std::string> root_rows = rows(4);
        EXPECT_EQ(root_rows[2], padded("root.txt"));
        EXPECT_EQ(root_rows[3], padded(""));
        const std::size_t empty_row = root_rows[0] == padded("empty <DIR>") ? 0 : 1;
        exe_row = 1 - empty_row;
        EXPECT_EQ(root_rows[exe_row], padded("EXE <DIR>"));
        EXPECT_EQ(root_rows[empty_row], padded("empty <DIR>"));
        press_down(empty_row);
        term->push_keys({keys::enter}); // into the empty directory
    });
    then([&] {
        EXPECT_EQ(rows(2), shown({"ARJ ROOT <DIR>", ""}));
        EXPECT_EQ(row_text(7, 27, 32), "empty\\");
        term->push_keys({keys::enter}); // back to the root
        press_down(exe_row);
        term->push_keys({keys::enter});
    });
    then([&] {
        std::vector<std::string> exe_rows = rows(5);
        EXPECT_EQ(exe_rows[0], padded("ARJ ROOT <DIR>"));
        std::sort(exe_rows.begin() + 1, exe_rows.begin() + 3);
        EXPECT_EQ(exe_rows, shown({"ARJ ROOT <DIR>", "inner <DIR>", "sub <DIR>", "a.exe", ""}));
        term->push_keys({keys::end, keys::space, keys::enter});
    });
    ASSERT_EQ(run(), 0);
    const std::string list = selection_list_file(browse_extract);
    EXPECT_EQ(read_file(list), "EXE/a.exe\n");
    EXPECT_EQ(arj(root, {"x", "-y", "-p", archive, out + "/", "!" + list}), 0)
        << read_file(root + "/arj.log");
    EXPECT_EQ(extracted(), (std::vector<std::string>{"EXE/a.exe"}));
}

} // namespace
