// The Extract, List and Read pull-downs in a terminal with the real arj: each
// line end to end, then the archive or the disk checked with arj itself or
// the file system; Esc at every step, and printing to a file, to a stand-in
// spooler and without one.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/tmux_fixture.h"
#include "tests/unit/archive_test_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kv_e2e::options;
using kv_test::bar_text;
using kv_test::read_file;
using kv_test::write_file;

const char* const extract_title = " Get file(s) from  archive ";
const char* const list_title = " List files in archive ";
const char* const read_title = " View a file ";
const char* const archive_root = "ARJ ROOT\\ ";

class extract_list_read_e2e : public kv_test::tmux_fixture {
  protected:
    extract_list_read_e2e() : tmux_fixture("kv_elr_") {}
    void SetUp() override {
        tmux_fixture::SetUp();
        fs::create_directories(src_);
    }
    // with_bin: the test's own programs (the stand-in lpr) come first on PATH.
    void start(bool with_bin = false) { start_with(own_options(with_bin), bar_text); }
    // An archive in the work directory holding names made in the source
    // directory, in the order given.
    void make_archive(const std::string& archive, const std::vector<std::string>& names) {
        std::string words;
        for (const std::string& name : names) {
            write_file(src_ / name, "text of " + name + "\n");
            words += " \"" + name + "\"";
        }
        int status = -1;
        kv_test::run_arj(src_.string(), home_.string(), "a ../work/" + archive + words, &status);
        ASSERT_EQ(status, 0);
    }
    // From the bar on Fast, the pull-down so many places right of it.
    void open_from_fast(int rights, const char* title) {
        for (int i = 0; i < rights; ++i)
            keys({"Right"});
        keys({"Enter"});
        expect_screen(title);
    }
    // The archive in the work directory, chosen in the browser: the last entry.
    void choose_last_archive() {
        wait_browser();
        keys({"End", "Enter"});
    }
    // The top-left corner of a box at (row, column).
    void expect_corner(int row, int column) {
        EXPECT_EQ(s().cell(row, column).ch, U'┌') << s().row(row);
        EXPECT_NE(s().cell(row, column - 1).ch, U'─') << s().row(row);
    }
    // arj asks before it makes each directory that does not exist yet.
    void confirm_new_directories(int count = 1) {
        const std::string question = "Create this directory?";
        for (int asked = 1; asked <= count && !HasFatalFailure(); ++asked) {
            for (int i = 0; i < 150 && occurrences(s().program_output(), question) < asked; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ASSERT_EQ(occurrences(s().program_output(), question), asked) << s().program_output();
            s().wait_settle(); // arj drops what was typed before it asks
            s().send_text("y");
            keys({"Enter"});
        }
    }
    static int occurrences(const std::string& text, const std::string& needle) {
        int n = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos;
             at = text.find(needle, at + 1))
            ++n;
        return n;
    }
    bool any_list_file() {
        for (const auto& e : fs::recursive_directory_iterator(tmp_))
            if (e.path().filename().string().rfind("KV", 0) == 0 && e.path().extension() == ".$$$")
                return true;
        return false;
    }
    // The files under a directory, relative to it, sorted.
    static std::vector<std::string> files_under(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) names.push_back(fs::relative(e.path(), dir).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path src_ = root_ / "src";
};

TEST_F(extract_list_read_e2e, delete_of_a_marked_root_name_keeps_its_namesake_in_a_subdirectory) {
    make_archive("t.arj", {"SUB/A.TXT", "A.TXT"});
    start();
    open_from_fast(2, extract_title);
    line(1); // Delete file(s) from archive
    choose_last_archive();
    expect_screen(archive_root);
    keys({"End", "Space", "Enter"}); // the root A.TXT (SUB comes first)
    expect_screen(" Options 1 ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ d  -p " + (work_ / "t.arj").string() + " !"), std::string::npos) << out;
    EXPECT_EQ(stored_names("t.arj"), (std::vector<std::string>{"SUB/A.TXT"}));
    EXPECT_FALSE(any_list_file());
}

TEST_F(extract_list_read_e2e, extract_lands_in_the_current_directory_or_the_typed_path) {
    make_archive("t.arj", {"SUB/B.TXT", "A.TXT"});
    start();
    open_from_fast(2, extract_title);
    line(2); // Extract file(s)
    choose_last_archive();
    expect_screen(archive_root);
    keys({"End", "Space", "Enter"}); // A.TXT
    expect_screen(" Enter extract directory path ");
    // The box at (5, 10): its title on row 5, its field on row 6.
    expect_corner(5, 10);
    keys({"Enter"}); // empty: the current directory
    expect_screen(" Options 1 ");
    line(1);
    std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ e  -p " + (work_ / "t.arj").string() + " " + work_.string() + "/ !"),
              std::string::npos)
        << out;
    EXPECT_EQ(read_file(work_ / "A.TXT"), "text of A.TXT\n");
    EXPECT_FALSE(fs::exists(work_ / "B.TXT"));

    // The name at the cursor in SUB, into a relative path with a blank.
    keys({"Enter"}); // the bar is on Extract
    expect_screen(extract_title);
    line(2);
    choose_last_archive();
    expect_screen(archive_root);
    keys({"Home", "Enter"}); // into SUB
    expect_screen("SUB\\ ");
    keys({"End", "Enter"}); // B.TXT, not marked
    expect_screen(" Enter extract directory path ");
    s().send_text("out dir");
    keys({"Enter"});
    expect_screen(" Options 1 ");
    line(1);
    confirm_new_directories();
    out = finish_arj();
    // The entry goes to arj in its list file, so only SUB/B.TXT is matched.
    EXPECT_NE(out.find("ARJ e  -p " + (work_ / "t.arj").string() + " \"" +
                       (work_ / "out dir").string() + "/\" !"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Extracting SUB/B.TXT"), std::string::npos) << out;
    EXPECT_NE(out.find("     1 file(s)"), std::string::npos) << out;
    EXPECT_EQ(files_under(work_ / "out dir"), (std::vector<std::string>{"B.TXT"}));
    EXPECT_FALSE(any_list_file());
}

TEST_F(extract_list_read_e2e, xtract_keeps_the_paths_of_every_name) {
    make_archive("t.arj", {"SUB/B.TXT", "A.TXT"});
    start();
    open_from_fast(2, extract_title);
    line(3); // Xtract with full path
    choose_last_archive();
    expect_screen(archive_root);
    keys({"Tab"}); // the include list box: empty is every name
    expect_screen(" Enter list of files to include ");
    keys({"Enter"});
    expect_screen(" Enter extract directory path ");
    expect_corner(8, 7); // the box at (8, 7)
    s().send_text((root_ / "full").string());
    keys({"Enter"});
    expect_screen(" Options 1 ");
    line(1);
    confirm_new_directories(); // full/SUB, made at once
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ x  -jf " + (work_ / "t.arj").string() + " " +
                       (root_ / "full").string() + "/ \n"),
              std::string::npos)
        << out;
    EXPECT_EQ(files_under(root_ / "full"), (std::vector<std::string>{"A.TXT", "SUB/B.TXT"}));
}

// Esc at each step shows the Extract pull-down again with no list file left;
// after a cancelled path box, only the second selection is extracted.
TEST_F(extract_list_read_e2e, esc_at_each_step_of_extract_leaves_nothing_behind) {
    make_archive("t.arj", {"SUB/B.TXT", "A.TXT"});
    start();
    open_from_fast(2, extract_title);
    auto back_in_the_pull_down = [&](const char* step) {
        expect_screen(extract_title);
        EXPECT_EQ(s().screen_text().find(archive_root), std::string::npos) << step;
        EXPECT_EQ(s().screen_text().find(" Enter extract directory path "), std::string::npos)
            << step;
        EXPECT_FALSE(any_list_file()) << step;
    };
    line(2);
    wait_browser();
    keys({"Escape"}); // the directory browser
    back_in_the_pull_down("directory browser");
    line(2);
    choose_last_archive();
    expect_screen(archive_root);
    keys({"End", "Space", "Escape"}); // the archive browser
    back_in_the_pull_down("archive browser");
    line(2);
    choose_last_archive();
    expect_screen(archive_root);
    keys({"End", "Space", "Enter"}); // A.TXT marked
    expect_screen(" Enter extract directory path ");
    s().send_text("first");
    keys({"Escape"}); // the path box
    back_in_the_pull_down("extract path box");
    line(2);
    choose_last_archive();
    expect_screen(archive_root);
    keys({"End", "Space", "Enter"});
    expect_screen(" Enter extract directory path ");
    keys({"Enter"});
    expect_screen(" Options 1 ");
    keys({"Escape"}); // the switch menu
    back_in_the_pull_down("switch menu");

    // Now SUB/B.TXT alone: the box starts empty, A.TXT is not in the list.
    line(2);
    choose_last_archive();
    expect_screen(archive_root);
    keys({"Home", "Enter"});
    expect_screen("SUB\\ ");
    keys({"End", "Space", "Enter"});
    expect_screen(" Enter extract directory path ");
    EXPECT_NE(s().row(6).find("│" + std::string(63, ' ')), std::string::npos) << s().row(6);
    s().send_text("second");
    keys({"Enter"});
    expect_screen(" Options 1 ");
    line(1);
    confirm_new_directories();
    finish_arj();
    EXPECT_EQ(files_under(work_ / "second"), (std::vector<std::string>{"B.TXT"}));
    EXPECT_FALSE(fs::exists(work_ / "first"));
    EXPECT_FALSE(fs::exists(work_ / "A.TXT"));
    EXPECT_FALSE(any_list_file());
}

// arj spins forever on "e" of a root ".top" into the current directory named
// by no target; the absolute target avoids it. wait_output gives up after 15
// seconds and fails the test, and the session's end stops the child.
TEST_F(extract_list_read_e2e, a_root_dotfile_extracts_into_the_current_directory_without_a_hang) {
    write_file(src_ / ".top", "dot file\n");
    int status = -1;
    kv_test::run_arj(src_.string(), home_.string(),
                     "a ../work/dot.arj -e " + (src_ / ".top").string(), &status);
    ASSERT_EQ(status, 0);
    start();
    open_from_fast(2, extract_title);
    line(2);
    choose_last_archive();
    expect_screen(archive_root);
    keys({"Enter"}); // .top at the cursor
    expect_screen(" Enter extract directory path ");
    keys({"Enter"});
    expect_screen(" Options 1 ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ e  -p " + (work_ / "dot.arj").string() + " " + work_.string() + "/ !"),
              std::string::npos)
        << out;
    EXPECT_EQ(read_file(work_ / ".top"), "dot file\n");
}

// An archive holding a name that climbs out, made byte by byte as arj would
// extract it: Xtract of every entry is refused with the name, runs no arj,
// and writes nothing, inside the work directory or above it.
TEST_F(extract_list_read_e2e, an_entry_that_climbs_out_is_refused_and_nothing_is_written) {
    const auto entry = [](const std::string& name, const std::string& data) {
        arj_bytes::basic_fields f;
        f.data_size = static_cast<std::uint32_t>(data.size());
        std::string b = arj_bytes::basic(name, f);
        b.replace(8, 4, arj_bytes::u32(0x5A210000)); // a DOS date in 2025
        b.replace(16, 4, arj_bytes::u32(f.data_size));
        b.replace(20, 4, arj_bytes::u32(arj_bytes::crc32(data)));
        return arj_bytes::header(b) + data;
    };
    write_file(work_ / "climb.arj", arj_bytes::main_header() + entry("ok.txt", "fine\n") +
                                        entry("a/../../x", "outside\n") + arj_bytes::end_marker);
    start();
    open_from_fast(2, extract_title);
    line(3); // Xtract with full path
    choose_last_archive();
    expect_screen(archive_root);
    keys({"Tab"});
    expect_screen(" Enter list of files to include ");
    s().send_text("*");
    keys({"Enter"});
    expect_screen(" Enter extract directory path ");
    keys({"Enter"});
    expect_screen(" Options 1 ");
    line(1);
    expect_screen("Archive: Refused, unsafe path: a\\..\\..\\x");
    keys({"Enter"});
    expect_screen(extract_title);
    keys({"Escape"});
    expect_screen(bar_text);
    EXPECT_EQ(s().program_output().find("ARJ x"), std::string::npos) << s().program_output();
    EXPECT_EQ(files_under(work_), (std::vector<std::string>{"climb.arj"}));
    EXPECT_FALSE(fs::exists(root_ / "x"));
    EXPECT_FALSE(fs::exists(root_.parent_path() / "x"));
    EXPECT_FALSE(any_list_file());
}

TEST_F(extract_list_read_e2e, list_and_verbose_list_take_the_typed_names_and_switches) {
    make_archive("t.arj", {"SUB/B.TXT", "A.TXT"});
    start();
    open_from_fast(3, list_title);
    line(1); // List files names to screen
    choose_last_archive();
    expect_screen(" Enter list of files to include ");
    expect_corner(8, 7);
    keys({"Escape"});
    expect_screen(list_title);
    EXPECT_EQ(s().screen_text().find(" Enter list of files to include "), std::string::npos);

    line(1);
    choose_last_archive();
    expect_screen(" Enter list of files to include ");
    EXPECT_NE(s().row(9).find("│" + std::string(66, ' ') + "│"), std::string::npos) << s().row(9);
    s().send_text("A.TXT");
    keys({"Enter"});
    expect_screen(" Options ");
    line(1);
    std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ l  " + (work_ / "t.arj").string() + " A.TXT\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("     1 file"), std::string::npos) << out;

    keys({"Enter"}); // the bar is on List
    expect_screen(list_title);
    line(2); // Verbosely list files
    choose_last_archive();
    expect_screen(" Enter list of files to include ");
    keys({"Enter"}); // every name
    expect_screen(" Options ");
    line(1);
    out = finish_arj();
    EXPECT_NE(out.find("ARJ v  " + (work_ / "t.arj").string() + " \n"), std::string::npos) << out;
    EXPECT_NE(out.find("001) SUB/B.TXT"), std::string::npos) << out;
    EXPECT_NE(out.find("002) A.TXT"), std::string::npos) << out;
}

TEST_F(extract_list_read_e2e, sample_and_where_run_on_the_marked_name) {
    make_archive("t.arj", {"SUB/A.TXT", "A.TXT"});
    start();
    open_from_fast(4, read_title);
    line(3); // Sample files to screen (pause)
    choose_last_archive();
    expect_screen(archive_root);
    keys({"End", "Space", "Enter"});
    expect_screen(" Options ");
    line(1);
    std::string out = wait_output("--More--");
    keys({"Enter"});
    out = finish_arj();
    EXPECT_NE(out.find("ARJ s -jp+  -p " + (work_ / "t.arj").string() + " !"), std::string::npos)
        << out;
    EXPECT_NE(out.find("text of A.TXT"), std::string::npos) << out;
    EXPECT_EQ(out.find("text of SUB/A.TXT"), std::string::npos) << out;

    keys({"Enter"}); // the bar is on Read
    expect_screen(read_title);
    line(4); // Where in archive is...
    choose_last_archive();
    expect_screen(archive_root);
    keys({"Tab"});
    expect_screen(" Enter list of files to include ");
    keys({"Enter"});
    expect_screen(" Options ");
    line(1);
    wait_output("ignoring case");
    s().send_text("y");
    keys({"Enter"});
    wait_output("context lines");
    keys({"Enter"});
    wait_output("01>");
    s().send_text("SUB/A");
    keys({"Enter", "Enter"});
    out = finish_arj();
    EXPECT_NE(out.find("ARJ w  " + (work_ / "t.arj").string() + " \n"), std::string::npos) << out;
    EXPECT_NE(out.find("Found    1 occurrence(s) of SUB/A"), std::string::npos) << out;
}

TEST_F(extract_list_read_e2e, print_to_file_writes_the_marked_file) {
    make_archive("t.arj", {"SUB/A.TXT", "A.TXT"});
    start();
    open_from_fast(4, read_title);
    line(2); // Print to standard output
    expect_screen(" Select ");
    expect_corner(6, 40); // the popup at (6, 40)
    keys({"Escape"});
    expect_screen(read_title);
    EXPECT_EQ(s().screen_text().find("Send to printer"), std::string::npos);

    line(2);
    expect_screen(" Select ");
    line(1); // Print to file
    choose_last_archive();
    expect_screen(archive_root);
    keys({"End", "Space", "Enter"});
    expect_screen(" Enter path and filename(s) ");
    s().send_text("printed.txt");
    keys({"Enter"});
    expect_screen(" Options ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ p -p " + (work_ / "t.arj").string() + " !"), std::string::npos) << out;
    EXPECT_NE(out.find(" > printed.txt\n"), std::string::npos) << out;
    const std::string printed = read_file(work_ / "printed.txt");
    EXPECT_NE(printed.find("text of A.TXT"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("text of SUB/A.TXT"), std::string::npos) << printed;
    EXPECT_FALSE(any_list_file());
}

// The device box left empty prints to "prn": the stand-in spooler gets arj's
// output; with no spooler on PATH the user reads why before the Enter prompt.
TEST_F(extract_list_read_e2e, send_to_printer_with_an_empty_device_prints_to_prn) {
    make_archive("t.arj", {"A.TXT"});
    write_file(bin_ / "lpr", "#!/bin/sh\necho \"$@\" > '" + (root_ / "lpr_args").string() +
                                 "'\ncat > '" + (root_ / "printed").string() + "'\n");
    fs::permissions(bin_ / "lpr", fs::perms::owner_all, fs::perm_options::add);
    start(true);
    open_from_fast(4, read_title);
    line(2);
    expect_screen(" Select ");
    line(2); // Send to printer
    choose_last_archive();
    expect_screen(archive_root);
    keys({"End", "Enter"});
    expect_screen(" Enter device (lpt1, com1, etc.) ");
    expect_corner(8, 5); // the box at (8, 5)
    keys({"Enter"});
    expect_screen(" Options ");
    line(1);
    const std::string out = finish_arj();
    EXPECT_NE(out.find("ARJ p -p " + (work_ / "t.arj").string() + " !"), std::string::npos) << out;
    EXPECT_NE(out.find(" > prn\n"), std::string::npos) << out;
    EXPECT_NE(read_file(root_ / "printed").find("text of A.TXT"), std::string::npos);
    EXPECT_EQ(read_file(root_ / "lpr_args"), "\n");
}

TEST_F(extract_list_read_e2e, send_to_printer_without_a_spooler_tells_the_user) {
    make_archive("t.arj", {"A.TXT"});
    // PATH holds the real arj alone, so no lpr of the system's is found.
    fs::create_symlink("/usr/bin/arj", bin_ / "arj");
    kv_e2e::options o = own_options();
    o.path = bin_.string();
    start_with(o, bar_text);
    open_from_fast(4, read_title);
    line(2);
    expect_screen(" Select ");
    line(2);
    choose_last_archive();
    expect_screen(archive_root);
    keys({"End", "Enter"});
    expect_screen(" Enter device (lpt1, com1, etc.) ");
    s().send_text("LPT1");
    keys({"Enter"});
    expect_screen(" Options ");
    line(1);
    const std::string out = finish_arj();
    const std::size_t told = out.find("LPT1: no print spooler (lpr) found");
    ASSERT_NE(told, std::string::npos) << out;
    EXPECT_LT(told, out.find(kv_test::continue_text)) << out;
    EXPECT_FALSE(fs::exists(work_ / "LPT1"));
    EXPECT_FALSE(fs::exists(work_ / "prn"));
}

} // namespace
