// The companion workflows with the real arj and rearj, and recording
// stand-ins for the viewer, the editor and the scanner first on PATH.
#include "archive/entry_records.h"
#include "exec/extracted_sizes.h"
#include "exec/workflows.h"
#include "exec_fixture.h"
#include "platform/files/files.h"
#include "state/temp_names.h"
#include "tests/support/private_tmpdir.h"
#include "tests/support/real_arj.h"
#include "tests/unit/archive_test_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/mount.h>
#include <unistd.h>

using namespace exec_test;
namespace fs = std::filesystem;

namespace {

const auto* const tmpdir_environment =
    ::testing::AddGlobalTestEnvironment(new kv_test::private_tmpdir("kvflowtmp"));

class workflow : public scratch {
  protected:
    void SetUp() override {
        scratch::SetUp();
        write_text(work + "/a.txt", "alpha\n");
        write_text(work + "/b.txt", "bravo\n");
        ::mkdir((work + "/SUB").c_str(), 0755);
        write_text(work + "/SUB/B.TXT", "sub one\n");
    }
    // The file the stand-in editor appends to, and what it does afterwards.
    void editor(const std::string& then = "exit 0") {
        recorder("myedit", "echo \"edited by $(basename -- \"$1\")\" >> \"$1\"\n" + then + "\n");
        ::setenv("EDITOR", (bin + "/myedit").c_str(), 1);
    }
    // What arj prints of the archive's file, with the password.
    std::string stored(const std::string& archive, const std::string& name,
                       const std::string& password = "pass") {
        return kv_test::run_arj(work, home, "p -y -g" + password + " " + archive + " " + name);
    }
    // The stored names, from arj's verbose listing.
    std::vector<std::string> names_in(const std::string& archive) {
        std::vector<std::string> names;
        for (const std::string& line : lines_of(kv_test::run_arj(work, home, "v " + archive)))
            if (line.size() > 5 && line[3] == ')' && line[4] == ' ')
                names.push_back(line.substr(5));
        return names;
    }
    bool work_dir_gone() { return !platform::file_exists(work_dir_path()); }
};

TEST_F(workflow, view_shows_both_extracted_files_and_removes_them) {
    ASSERT_EQ(arj("a t.arj a.txt b.txt"), 0);
    recorder("sensible-pager", "ls > \"$KV_RECORDS/listing\"\n");
    const std::string out = caught_output([] { view_from_archive("", "t.arj", "a.txt b.txt"); });
    const std::vector<std::string> got = recorded("sensible-pager");
    ASSERT_EQ(got.size(), 4u) << out;
    EXPECT_EQ(got[0], work_dir_path());
    EXPECT_EQ(std::vector<std::string>(got.begin() + 2, got.end()),
              (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(read_file(records + "/listing"), "a.txt\nb.txt\n");
    EXPECT_EQ(screen->console.find("Press ENTER"), std::string::npos) << screen->console;
    EXPECT_TRUE(work_dir_gone());
    EXPECT_FALSE(platform::file_exists(swap_dir_path()));
    EXPECT_EQ(platform::current_directory(), work);
}

// A pager killed by a signal is told on the child screen, which waits for
// Enter; the work directory goes all the same.
TEST_F(workflow, view_tells_a_pager_ended_by_a_signal) {
    ASSERT_EQ(arj("a t.arj a.txt"), 0);
    recorder("sensible-pager", "kill -9 $$\n");
    screen->push_key(13);
    caught_output([] { view_from_archive("", "t.arj", "a.txt"); });
    EXPECT_NE(screen->console.find("sensible-pager ended by signal 9 (Killed)"), std::string::npos)
        << screen->console;
    EXPECT_NE(screen->console.find("Press ENTER"), std::string::npos) << screen->console;
    EXPECT_TRUE(work_dir_gone());
}

// A name beginning with "-" reaches the pager as a path, not as an option.
TEST_F(workflow, view_gives_a_dash_name_as_a_path) {
    write_text(work + "/-d", "dash\n");
    write_text(work + "/names.lst", "-d\na.txt\n");
    ASSERT_EQ(arj("a t.arj !names.lst"), 0);
    recorder("sensible-pager");
    caught_output([&] { view_from_archive("", "t.arj", ("!" + work + "/names.lst").c_str()); });
    EXPECT_EQ(recorded_words("sensible-pager"), (std::vector<std::string>{"./-d", "a.txt"}));
}

TEST_F(workflow, a_users_own_list_wins_over_the_pager) {
    ASSERT_EQ(arj("a t.arj a.txt"), 0);
    recorder("sensible-pager");
    recorder("list"); // no DOS program: another Linux one of that stem
    recorder("LIST.COM");
    view_from_archive("", "t.arj", "a.txt");
    EXPECT_EQ(recorded_words("LIST.COM"), std::vector<std::string>{"a.txt"});
    EXPECT_FALSE(exists(records + "/list"));
    EXPECT_FALSE(exists(records + "/sensible-pager"));
}

TEST_F(workflow, edit_stores_root_and_sub_files_under_their_names_garbled) {
    ASSERT_EQ(arj("a -gpass g.arj a.txt SUB/B.TXT"), 0);
    editor();
    caught_output([] { edit_in_archive(" -gpass", "g.arj", "a.txt SUB/B.TXT"); });
    EXPECT_NE(stored("g.arj", "a.txt").find("alpha\nedited by a.txt\n"), std::string::npos);
    EXPECT_NE(stored("g.arj", "SUB/B.TXT").find("sub one\nedited by B.TXT\n"), std::string::npos);
    // Garbled: a wrong password does not give the edit.
    EXPECT_EQ(stored("g.arj", "SUB/B.TXT", "wrong").find("edited"), std::string::npos);
    EXPECT_EQ(names_in("g.arj"), (std::vector<std::string>{"a.txt", "SUB/B.TXT"}));
    // The last file edited, in byte order of the names.
    const std::vector<std::string> edited = recorded("myedit");
    ASSERT_FALSE(edited.empty()) << "the editor never ran:\n" << screen->console;
    EXPECT_EQ(edited[0], work_dir_path());
    EXPECT_EQ(recorded_words("myedit"), std::vector<std::string>{"a.txt"});
    EXPECT_NE(screen->console.find("Updating SUB/B.TXT to g.arj"), std::string::npos);
    EXPECT_EQ(screen->console.find("pass"), std::string::npos) << screen->console;
    EXPECT_TRUE(work_dir_gone());
    EXPECT_EQ(platform::current_directory(), work);
}

// Names arj would take for a switch or cut at the quote: each stored back as
// itself, and nothing else of the work directory added or deleted.
TEST_F(workflow, edit_stores_names_arj_would_misread_as_they_are) {
    write_text(work + "/-d", "dash\n");
    write_text(work + "/q\"t.txt", "quote\n");
    write_text(work + "/names.lst", "-d\na.txt\nq\"t.txt\n");
    ASSERT_EQ(arj("a n.arj !names.lst"), 0);
    editor();
    caught_output([&] { edit_in_archive("", "n.arj", ("!" + work + "/names.lst").c_str()); });
    EXPECT_NE(stored("n.arj", "a.txt").find("alpha\nedited by a.txt\n"), std::string::npos);
    EXPECT_NE(stored("n.arj", "!names.lst").find("dash\nedited by -d\n"), std::string::npos);
    std::vector<std::string> names = names_in("n.arj");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"-d", "a.txt", "q\"t.txt"}));
    EXPECT_EQ(screen->console.find("Deleting"), std::string::npos) << screen->console;
    EXPECT_EQ(screen->console.find("kept:"), std::string::npos) << screen->console;
    EXPECT_TRUE(work_dir_gone());
    EXPECT_FALSE(exists(update_list_path()));
}

// Debian's mailcap installs an "edit" that is no DOS editor (it edits a copy):
// VISUAL edits, and a user's own EDIT.COM on PATH comes before both.
TEST_F(workflow, edit_runs_visual_not_a_linux_edit_and_a_users_edit_com_first) {
    ASSERT_EQ(arj("a t.arj a.txt"), 0);
    recorder("edit");
    recorder("myvisual", "echo 'edited by visual' >> \"$1\"\n");
    ::setenv("VISUAL", "myvisual", 1);
    ::setenv("EDITOR", "edit", 1);
    caught_output([] { edit_in_archive("", "t.arj", "a.txt"); });
    EXPECT_EQ(recorded_words("myvisual"), std::vector<std::string>{"a.txt"});
    EXPECT_FALSE(exists(records + "/edit"));
    EXPECT_NE(stored("t.arj", "a.txt").find("alpha\nedited by visual\n"), std::string::npos);

    fs::remove(records + "/myvisual");
    recorder("EDIT.COM", "echo 'edited by EDIT.COM' >> \"$1\"\n");
    caught_output([] { edit_in_archive("", "t.arj", "a.txt"); });
    EXPECT_EQ(recorded_words("EDIT.COM"), std::vector<std::string>{"a.txt"});
    EXPECT_FALSE(exists(records + "/myvisual"));
    EXPECT_FALSE(exists(records + "/edit"));
    EXPECT_NE(stored("t.arj", "a.txt").find("edited by EDIT.COM\n"), std::string::npos);
}

// An archive can leave programs in the current directory: none of them runs,
// with PATH naming that directory in every form it can.
TEST_F(workflow, no_viewer_scanner_or_sorter_from_the_current_directory) {
    ASSERT_EQ(arj("a t.arj a.txt"), 0);
    for (const char* name : {"LIST.COM", "SCAN.EXE", "ARJSORT.COM", "sensible-pager"}) {
        recorder(name);
        ASSERT_EQ(::rename((bin + "/" + name).c_str(), (work + "/" + name).c_str()), 0);
    }
    ::setenv("PATH", (":.:" + bin + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("PAGER", "less", 1);
    recorder("less");
    recorder("clamscan");
    recorder("arjsort");
    view_from_archive("", "t.arj", "a.txt");
    screen->push_key(13);
    caught_output([] { scan_archive("t.arj"); });
    screen->push_key(13);
    caught_output([] { sort_archive("t.arj", 'F', 'N'); });
    for (const char* name : {"LIST.COM", "SCAN.EXE", "ARJSORT.COM", "sensible-pager"})
        EXPECT_FALSE(exists(records + "/" + name)) << name;
    EXPECT_EQ(recorded_words("less"), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(recorded_words("clamscan"), (std::vector<std::string>{"-r", work_dir_path()}));
    EXPECT_EQ(recorded_words("arjsort"), (std::vector<std::string>{"t.arj", "/F"}));
}

// Entries named "*", "?" and "[a]" beside ordinary ones: each edit replaces its
// own entry and leaves every other as it was. arj "a" alone would take the
// added name for a pattern and replace the first entry it matches.
// The join that stores such an edit ends on an archive holding a root
// dotfile, which arj's "j" would otherwise spin on.
TEST_F(workflow, an_edit_of_a_wildcard_name_beside_a_root_dotfile_is_stored) {
    write_text(work + "/first.txt", "first\n");
    write_text(work + "/*", "star\n");
    write_text(work + "/.top", "top\n");
    ASSERT_EQ(arj("a -jf d.arj first.txt '[*]' .top"), 0);
    editor();
    field_set(session_state.display.editor_name, "myedit");
    screen->push_key(13);
    caught_output([] { edit_in_archive("", "d.arj", "[*]"); });
    EXPECT_EQ(screen->console.find("kept:"), std::string::npos) << screen->console;
    EXPECT_NE(stored("d.arj", "'[*]'").find("star\nedited by *\n"), std::string::npos);
    std::vector<std::string> listed = names_in("d.arj");
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"*", ".top", "first.txt"}));
}

TEST_F(workflow, an_edit_of_a_wildcard_name_changes_that_entry_only) {
    const std::vector<std::string> names = {"first.txt", "*", "?", "[a]", "a", "last.txt"};
    for (const std::string& name : names)
        write_text(work + "/" + name, name + " before\n");
    ASSERT_EQ(arj("a w.arj first.txt '[*]' '[?]' '[[]a]' a last.txt"), 0);
    editor();
    // By a name of its own, found first on the test's PATH, never the machine's "edit".
    field_set(session_state.display.editor_name, "myedit");
    const std::string archive = work + "/w.arj";
    struct edit_case {
        const char* name;
        const char* selected; // as the archive browser hands the name to arj
    };
    for (const edit_case c :
         {edit_case{"*", "[*]"}, edit_case{"?", "[?]"}, edit_case{"[a]", "[[]a]"}}) {
        SCOPED_TRACE(c.name);
        const auto before = read_entry_records(archive);
        ASSERT_TRUE(before);
        screen->console.clear();
        screen->push_key(13);
        caught_output([&] { edit_in_archive("", "w.arj", c.selected); });
        EXPECT_EQ(screen->console.find("kept:"), std::string::npos) << screen->console;
        const auto after = read_entry_records(archive);
        ASSERT_TRUE(after);
        ASSERT_EQ(after->size(), names.size());
        for (const entry_record& r : *after) {
            if (r.raw_name == c.name) continue;
            const auto was = std::find_if(before->begin(), before->end(),
                                          [&](const auto& b) { return b.raw_name == r.raw_name; });
            ASSERT_NE(was, before->end()) << r.raw_name;
            EXPECT_EQ(r, *was) << r.raw_name;
        }
        const std::string edited = std::string(c.name) + " before\nedited by " + c.name + "\n";
        const std::string printed = stored("w.arj", std::string("'") + c.selected + "'");
        EXPECT_NE(printed.find(edited), std::string::npos) << printed << screen->console;
        EXPECT_NE(printed.find("1 file(s)"), std::string::npos) << printed;
        EXPECT_TRUE(work_dir_gone());
    }
    std::vector<std::string> listed = names_in("w.arj");
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(exists(update_archive_path()));
}

// An edit that arj did not store is kept in the user's state directory, named
// after the archive and the entry, never over an earlier one; the user is told where.
TEST_F(workflow, an_edit_not_stored_is_kept_and_shown) {
    struct case_t {
        const char* what;
        const char* then;
        const char* kept_name;
        bool update_ran;
    };
    const case_t cases[] = {
        {"the editor fails", "exit 1", "e.arj_SUB_B.TXT", false},
        {"the update fails", "echo junk > \"$KV_ARCHIVE\"", "e.arj_SUB_B-2.TXT", true},
    };
    const std::string kept_dir = home + "/.local/state/kivotal/kept";
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(work + "/e.arj");
        ASSERT_EQ(arj("a e.arj SUB/B.TXT"), 0);
        ::setenv("KV_ARCHIVE", (work + "/e.arj").c_str(), 1);
        editor(c.then);
        screen->console.clear();
        screen->push_key(13);
        if (c.update_ran) screen->push_key(13);
        caught_output([] { edit_in_archive("", "e.arj", "SUB/B.TXT"); });
        const std::string& shown = screen->console;
        const std::size_t at = shown.find("Not stored in e.arj, kept:\n  ");
        ASSERT_NE(at, std::string::npos) << shown;
        if (c.update_ran) {
            // arj's words on the failed update wait to be read before the kept screen.
            const std::size_t update = shown.find("Updating SUB/B.TXT to e.arj");
            ASSERT_NE(update, std::string::npos) << shown;
            const std::size_t wait = shown.find("Press ENTER", update);
            EXPECT_LT(wait, at) << shown;
            EXPECT_EQ(screen->pending_events(), 0u);
        }
        const std::size_t start = at + std::string("Not stored in e.arj, kept:\n  ").size();
        const std::string kept = shown.substr(start, shown.find('\n', start) - start);
        EXPECT_EQ(kept, kept_dir + "/" + c.kept_name);
        EXPECT_EQ(read_file(kept), "sub one\nedited by B.TXT\n");
        EXPECT_TRUE(work_dir_gone());
        EXPECT_NE(shown.find("Press ENTER"), std::string::npos);
        // The clean-up after the next child leaves it.
        remove_temp_names();
        EXPECT_TRUE(exists(kept));
    }
    struct stat st {};
    ASSERT_EQ(::stat(kept_dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // XDG_STATE_HOME names the state directory when it is set.
    ::setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
    fs::remove(work + "/e.arj");
    ASSERT_EQ(arj("a e.arj SUB/B.TXT"), 0);
    editor("exit 1");
    screen->console.clear();
    screen->push_key(13);
    caught_output([] { edit_in_archive("", "e.arj", "SUB/B.TXT"); });
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(read_file(root + "/state/kivotal/kept/e.arj_SUB_B.TXT"), "sub one\nedited by B.TXT\n")
        << screen->console;
}

// A file cut short in the work directory is found against the original size
// the archive stores; an entry of the same name elsewhere that is as short
// (with "e" both land on one file) is no fault.
TEST_F(workflow, extracted_files_are_compared_with_the_stored_sizes) {
    write_text(work + "/SUB/a.txt", "al\n");
    ASSERT_EQ(arj("a t.arj a.txt b.txt SUB/B.TXT SUB/a.txt"), 0);
    const std::string out = work + "/out";
    ASSERT_EQ(arj("x -y t.arj " + out + "/"), 0);
    ASSERT_EQ(::truncate((out + "/b.txt").c_str(), 2), 0);
    ASSERT_EQ(::truncate((out + "/SUB/B.TXT").c_str(), 0), 0);
    const std::vector<std::string> names{"SUB/B.TXT", "SUB/a.txt", "a.txt", "b.txt", "other"};
    std::vector<short_file> cut =
        short_extractions_of(work + "/t.arj", out, names, extraction_form::with_paths);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].name, "SUB/B.TXT");
    EXPECT_EQ(cut[0].size, 0u);
    EXPECT_EQ(cut[0].stored_size, 8u);
    EXPECT_EQ(cut[1].name, "b.txt");
    EXPECT_EQ(cut[1].size, 2u);
    EXPECT_EQ(cut[1].stored_size, 6u);

    // Without paths: "a.txt" may be the 3 bytes of SUB/a.txt.
    const std::string flat = work + "/flat";
    ::mkdir(flat.c_str(), 0755);
    write_text(flat + "/a.txt", "al\n");
    write_text(flat + "/b.txt", "");
    cut = short_extractions_of("t", flat, {"a.txt", "b.txt"}, extraction_form::without_paths);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].name, "b.txt");
}

// On a disk that is full arj writes small files of 0 bytes and says OK: they
// are told, and the editor, the viewer and the scanner see only the files
// that came out whole (the scanner nothing, as its scan would be partial).
TEST_F(workflow, on_a_full_disk_only_whole_files_are_opened) {
    struct case_t {
        const char* what;
        void (*run)();
        const char* program;
        std::vector<std::string> words; // nothing recorded: the program did not run
    };
    const case_t cases[] = {
        {"edit", [] { edit_in_archive("", "t.arj", ""); }, "MYEDIT.COM", {"one.bin"}},
        {"view", [] { view_from_archive("", "t.arj", ""); }, "sensible-pager", {"one.bin"}},
        {"scan", [] { scan_archive("t.arj"); }, "clamscan", {}},
    };
    for (const char* name : {"one.bin", "two.bin", "three.bin"})
        write_text(work + "/" + name, std::string(3000, 'x'));
    ASSERT_EQ(arj("a t.arj one.bin two.bin three.bin"), 0);
    // An editor of the user's own naming, found as that name along PATH.
    recorder("MYEDIT.COM", "echo edited >> \"$1\"\n");
    field_set(session_state.display.editor_name, "MYEDIT.COM");
    recorder("sensible-pager");
    recorder("clamscan");
    // The private temporary directory, which holds the work directory, on a
    // file system of 64 KB with one page left.
    const std::string base = fs::path(work_dir_path()).parent_path().parent_path().string();
    if (::mount("tmpfs", base.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs on " << base << ": " << std::strerror(errno);
    struct unmount_after {
        std::string at;
        ~unmount_after() {
            ::umount2(at.c_str(), MNT_DETACH);
            platform::prepare_temp_dir();
        }
    } unmount{base};
    ASSERT_TRUE(platform::prepare_temp_dir());
    const std::string fill = base + "/fill";
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(fill);
        std::system(("dd if=/dev/zero of=" + fill + " bs=4096 2>/dev/null").c_str());
        ASSERT_EQ(::truncate(fill.c_str(), static_cast<off_t>(fs::file_size(fill)) - 4096), 0);
        ::unlink((records + "/" + c.program).c_str());
        screen->console.clear();
        screen->push_key(13);
        const std::string out = caught_output(c.run);
        if (c.words.empty())
            EXPECT_FALSE(exists(records + "/" + c.program)) << out;
        else
            EXPECT_EQ(recorded_words(c.program), c.words) << out;
        const std::string& shown = screen->console;
        EXPECT_NE(shown.find("Not extracted whole: three.bin (0 of 3000 bytes)\n"),
                  std::string::npos)
            << shown;
        EXPECT_NE(shown.find("Not extracted whole: two.bin (0 of 3000 bytes)\n"),
                  std::string::npos);
        EXPECT_NE(shown.find("Press ENTER to continue:"), std::string::npos);
        EXPECT_EQ(shown.find("Updating two.bin"), std::string::npos);
        EXPECT_EQ(shown.find("Updating three.bin"), std::string::npos);
        EXPECT_TRUE(work_dir_gone());
    }
    // The archive keeps its whole files.
    EXPECT_NE(kv_test::run_arj(work, home, "p -y t.arj two.bin").find(std::string(3000, 'x')),
              std::string::npos);
}

TEST_F(workflow, an_editor_the_user_named_and_missing_is_reported) {
    ASSERT_EQ(arj("a t.arj a.txt"), 0);
    field_set(session_state.display.editor_name, "NOSUCHED.EXE");
    screen->push_key(13);
    caught_output([] { edit_in_archive("", "t.arj", "a.txt"); });
    EXPECT_NE(screen->console.find("Editor: NOSUCHED.EXE not found"), std::string::npos)
        << screen->console;
    EXPECT_TRUE(work_dir_gone());
}

// A failed extraction leaves the scan incomplete: arj's words stay on the
// screen until Enter, and the scanner does not run.
TEST_F(workflow, scan_does_not_run_when_arj_fails) {
    struct case_t {
        const char* what;
        const char* arj_says;
    };
    const case_t cases[] = {
        {"garbled, no password", "File is password encrypted, Skipped"},
        {"no entries", ""},
    };
    ASSERT_EQ(arj("a -gpass garbled.arj a.txt"), 0);
    kv_test::write_file(work + "/empty.arj", arj_bytes::archive({}));
    recorder("clamscan");
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string archive = c.arj_says[0] != '\0' ? "garbled.arj" : "empty.arj";
        screen->console.clear();
        screen->push_key(13);
        const std::string out = caught_output([&] { scan_archive(archive.c_str()); });
        EXPECT_NE(out.find(c.arj_says), std::string::npos) << out;
        EXPECT_FALSE(exists(records + "/clamscan"));
        EXPECT_EQ(screen->console.find("Scanning files"), std::string::npos) << screen->console;
        EXPECT_NE(screen->console.find("Press ENTER to continue:"), std::string::npos);
        EXPECT_TRUE(work_dir_gone());
    }
}

TEST_F(workflow, scan_gets_every_file_with_its_path) {
    ASSERT_EQ(arj("a t.arj a.txt b.txt SUB/B.TXT"), 0);
    recorder("clamscan", "cd \"$2\" && find . -type f | sort > \"$KV_RECORDS/found\"\n");
    screen->push_key(13);
    caught_output([] { scan_archive("t.arj"); });
    EXPECT_EQ(read_file(records + "/found"), "./SUB/B.TXT\n./a.txt\n./b.txt\n");
}

TEST_F(workflow, scan_without_a_scanner_says_none_is_installed) {
    ASSERT_EQ(arj("a t.arj a.txt"), 0);
    ::setenv("PATH", bin.c_str(), 1); // neither scan nor clamscan
    screen->push_key(13);
    scan_archive("t.arj");
    EXPECT_NE(screen->console.find("No virus scanner is installed"), std::string::npos)
        << screen->console;
    EXPECT_TRUE(work_dir_gone());
}

TEST_F(workflow, sort_in_reverse_gives_three_words) {
    recorder("arjsort");
    screen->push_key(13);
    caught_output([] { sort_archive("t.arj", 'O', 'R'); });
    EXPECT_EQ(recorded_words("arjsort"), (std::vector<std::string>{"t.arj", "/O", "/R"}));
    EXPECT_NE(screen->console.find("ARJSORT t.arj /O /R\n"), std::string::npos);
    screen->push_key(13);
    caught_output([] { sort_archive("-t.arj", 'F', 'A'); });
    EXPECT_EQ(recorded_words("arjsort"), (std::vector<std::string>{"./-t.arj", "/F"}));
}

// rearj's own archiver call splits a name at its blank: such a name is told
// before rearj runs and left out; with nothing left rearj does not run.
TEST_F(workflow, rearj_is_not_given_a_name_holding_a_blank) {
    ASSERT_EQ(std::system("cd SUB && zip -q '../my z.zip' B.TXT && zip -q ../z.zip B.TXT"), 0);
    recorder("rearj");
    screen->push_key(13);
    caught_output([] { convert_archives("\"my z.zip\" z.zip", ""); });
    EXPECT_EQ(recorded_words("rearj"),
              (std::vector<std::string>{"-w" + rearj_dir_path(), "z.zip"}));
    EXPECT_NE(screen->console.find("REARJ: Cannot convert a name holding a blank: my z.zip\n"),
              std::string::npos)
        << screen->console;

    ::unlink((records + "/rearj").c_str());
    screen->console.clear();
    screen->push_key(13);
    caught_output([] { convert_archives("\"my z.zip\"", ""); });
    EXPECT_FALSE(exists(records + "/rearj"));
    EXPECT_EQ(
        screen->console,
        "\fREARJ: Cannot convert a name holding a blank: my z.zip\nPress ENTER to continue:\n");
}

// The real rearj converts a zip and a tar.gz of the test's own, with a log and
// an excluded name.
TEST_F(workflow, rearj_converts_zip_and_tar_gz) {
    ASSERT_EQ(std::system("cd SUB && zip -q ../z.zip B.TXT && tar czf ../t.tar.gz B.TXT && "
                          "zip -q ../skip.zip B.TXT"),
              0);
    screen->push_key(13);
    const std::string out =
        caught_output([] { convert_archives("z.zip t.tar.gz skip.zip", "-l -xskip.zip"); });
    EXPECT_EQ(names_in("z.arj"), std::vector<std::string>{"B.TXT"}) << out;
    EXPECT_EQ(names_in("t.arj"), std::vector<std::string>{"B.TXT"}) << out;
    EXPECT_FALSE(exists(work + "/skip.arj"));
    EXPECT_TRUE(exists(work + "/rearj.log")) << out;
    EXPECT_NE(screen->console.find("REARJ -l -xskip.zip -w" + rearj_dir_path() +
                                   " z.zip t.tar.gz skip.zip\n"),
              std::string::npos)
        << screen->console;
    EXPECT_FALSE(platform::file_exists(rearj_dir_path()));
}

} // namespace
