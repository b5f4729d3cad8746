// The archive browser in a terminal, reached through Add > "Freshen archive",
// on archives the real arj made: the drawing and its colours, moving, marking
// and changing directory, what arj then gets (a stand-in keeps the list file
// before the real arj runs), and damaged archives ending in their message.
#include "tests/e2e/tmux_rig.h"
#include "tests/support/colour_roles.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/tmux_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kv_e2e::options;
using kv_e2e::tmux_session;
using kv_test::read_file;
using kv_test::write_file;

using kv_test::bar_text;
using kv_test::continue_text;
const char* const help_title = " Files to Update/Exclude Selection ";

// The deep directory of the fixture: five levels, 90 characters.
std::string deep_directory() {
    std::string d;
    for (int i = 1; i <= 5; ++i)
        d += "level_directory_" + std::to_string(i) + "/";
    return d;
}

// The files of the fixture archive, in the order arj stores them.
std::vector<std::string> fixture_names() {
    return {"A.TXT",
            "SUB/B.TXT",
            "SUB/DEEP/C.TXT",
            "D.TXT",
            "with blank/file name.txt",
            "-x",
            "caf\xC3\xA9.txt",
            "averyveryverylongfilename_in_root.txt",
            deep_directory() + "bottom.txt"};
}

class archive_browser_e2e : public kv_test::tmux_fixture {
  protected:
    archive_browser_e2e() : tmux_fixture("kv_arjbr_") {}
    void SetUp() override {
        tmux_fixture::SetUp();
        // arj keeps the extract list and its words, then the real one runs.
        write_file(bin_ / "arj", "#!/bin/sh\necho \"$@\" > '" + (root_ / "args").string() +
                                     "'\nfind '" + tmp_.string() +
                                     "' -name 'KVEXT.$$$' -exec cat {} + > '" +
                                     (root_ / "list").string() + "'\nexec /usr/bin/arj \"$@\"\n");
        fs::permissions(bin_ / "arj", fs::perms::owner_all, fs::perm_options::add);
    }
    void start() { start_with(own_options(), bar_text); }
    // The fixture's files in the work directory and the archive of them,
    // then the files made newer, so that Freshen updates whatever it is given.
    void make_fixture() {
        std::string list;
        for (const std::string& name : fixture_names()) {
            write_file(work_ / name, name + "\n");
            list += name + "\n";
        }
        write_file(root_ / "names", list);
        arj("a t.arj '!" + (root_ / "names").string() + "'");
        ASSERT_TRUE(fs::exists(work_ / "t.arj"));
        const auto later = fs::last_write_time(work_ / "t.arj") + std::chrono::seconds(10);
        for (const std::string& name : fixture_names())
            fs::last_write_time(work_ / name, later);
    }
    // Add > "Freshen archive", the archive typed into the box.
    void freshen(const std::string& archive) {
        keys({"A", "Enter"});
        expect_screen(" Create/Add/Update archive");
        keys({"Home", "Down", "Enter"});
        expect_screen("Current working directory");
        keys({"Tab"});
        s().wait_settle();
        keys({"Tab"});
        expect_screen(" Enter path and ARJ filename(s) ");
        s().send_text(archive);
        keys({"Enter"});
    }
    // Options 1: run arj without further options; its output.
    std::string execute() {
        expect_screen(" Options 1 ");
        keys({"Home", "Enter"});
        return wait_output(continue_text);
    }
    // List row i (0-20) of the panel: columns 3-22.
    std::string list_row(int i) { return cells_text(3 + i, 3, 22); }
    std::string cells_text(int r, int c1, int c2) {
        const std::string row = s().row(r);
        // The row is UTF-8; count cells by code points.
        std::string out;
        int column = 1;
        for (std::size_t i = 0; i < row.size();) {
            std::size_t len = 1;
            const auto b = static_cast<unsigned char>(row[i]);
            if (b >= 0xF0)
                len = 4;
            else if (b >= 0xE0)
                len = 3;
            else if (b >= 0xC0)
                len = 2;
            if (column >= c1 && column <= c2) out += row.substr(i, len);
            i += len;
            ++column;
        }
        return out;
    }
    static std::string padded(std::string text, std::size_t cells = 20) {
        // Cells counted by code points.
        std::size_t shown = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++shown;
        if (shown < cells) text.append(cells - shown, ' ');
        return text;
    }
};

const std::string arrow = "\xE2\x86\x90"; // the mark, CP437 0x1B

TEST_F(archive_browser_e2e, marks_in_several_directories_reach_arj_as_list_lines) {
    make_fixture();
    start();
    freshen((work_ / "t.arj").string());
    expect_screen(help_title);

    // The first view as drawn: directories first, then the files in archive order.
    const std::vector<std::string> root_view = {
        "SUB <DIR>", "with blank <DIR>", "level_direct <DIR>", "A.TXT", "D.TXT", "-x",
        // arj on Linux stores UTF-8 (host Unix): "é" shows as its CP437 glyph.
        "caf\xC3\xA9.txt", "averyveryverylong"};
    for (std::size_t i = 0; i < root_view.size(); ++i)
        EXPECT_EQ(list_row(static_cast<int>(i)), padded(root_view[i])) << i;
    EXPECT_EQ(list_row(8), padded(""));
    EXPECT_EQ(cells_text(7, 27, 77), padded("ARJ ROOT\\", 51));
    EXPECT_EQ(cells_text(2, 2, 2), "\xE2\x94\x8C");
    EXPECT_EQ(cells_text(6, 26, 26), "\xE2\x94\x8C");
    EXPECT_NE(cells_text(6, 26, 78).find(" Current working directory "), std::string::npos);
    EXPECT_NE(cells_text(10, 26, 72).find(help_title), std::string::npos);
    // Colours: the panel and the list black on white, the bar white on black,
    // the path line black on white.
    const std::vector<kv_e2e::screen_cell> cells = s().cells();
    const auto at = [&](int r, int c) {
        return cells[static_cast<std::size_t>((r - 1) * 80 + c - 1)];
    };
    namespace role = kv_test::role;
    for (int c = 3; c <= 22; ++c) {
        EXPECT_EQ(at(3, c).fg, role::text_of(role::menu_bar)) << c;
        EXPECT_EQ(at(3, c).bg, role::background_of(role::menu_bar)) << c;
        EXPECT_EQ(at(4, c).fg, role::text_of(role::menu_text)) << c;
        EXPECT_EQ(at(4, c).bg, role::background_of(role::menu_text)) << c;
    }
    EXPECT_EQ(at(2, 2).fg, role::text_of(role::border));
    EXPECT_EQ(at(2, 2).bg, role::background_of(role::border));
    EXPECT_EQ(at(7, 27).fg, role::text_of(role::menu_text));
    EXPECT_EQ(at(7, 27).bg, role::background_of(role::menu_text));

    // SUB: mark B.TXT, then back by the root entry.
    keys({"Enter"});
    expect_screen("SUB\\ ");
    EXPECT_EQ(list_row(0), padded("ARJ ROOT <DIR>"));
    EXPECT_EQ(list_row(1), padded("DEEP <DIR>"));
    EXPECT_EQ(list_row(2), padded("B.TXT"));
    keys({"End", "Space"});
    s().wait_settle();
    EXPECT_EQ(list_row(2), padded("B.TXT          " + arrow));
    keys({"Home", "Enter"});
    expect_screen("ARJ ROOT\\ ");

    // At the root: the long name (its mark after 17 characters) and, by End,
    // nothing else; then down the deep directory to its file.
    keys({"End", "Space"});
    s().wait_settle();
    EXPECT_EQ(list_row(7), padded("averyveryverylong" + arrow));
    keys({"Home", "Down", "Enter"});
    expect_screen("with blank\\ ");
    keys({"End", "Space", "Home", "Enter"});
    expect_screen("ARJ ROOT\\ ");
    keys({"Home", "Down", "Down", "Enter"});
    for (int level = 2; level <= 5; ++level) {
        expect_screen("level_directory_" + std::to_string(level - 1) + "\\");
        keys({"Home", "Down", "Enter"});
    }
    expect_screen("level_directory_5\\");
    EXPECT_NE(cells_text(7, 27, 77).find("..."), std::string::npos);
    keys({"End", "Space", "Enter"});

    const std::string out = execute();
    EXPECT_NE(out.find("ARJ f  -p " + (work_ / "t.arj").string() + " !"), std::string::npos) << out;
    EXPECT_NE(out.find("KVEXT.$$$\n"), std::string::npos) << out;
    EXPECT_EQ(read_file(root_ / "list"), "SUB/B.TXT\naveryveryverylongfilename_in_root.txt\n"
                                         "with blank/file name.txt\n" +
                                             deep_directory() + "bottom.txt\n");
    // arj freshened exactly those four.
    EXPECT_NE(out.find("     4 file(s)"), std::string::npos) << out;
    for (const char* name : {"SUB/B.TXT", "averyveryverylongfilename_in_root.txt",
                             "with blank/file name.txt", "bottom.txt"})
        EXPECT_NE(out.find(name), std::string::npos) << name;
    EXPECT_EQ(out.find("A.TXT"), std::string::npos) << out;
    keys({"Enter"});
    expect_screen(bar_text);
}

// A name arj would take for a switch, chosen with Enter and no mark, still
// names that one file.
TEST_F(archive_browser_e2e, a_name_like_a_switch_at_the_cursor_freshens_only_itself) {
    make_fixture();
    start();
    freshen((work_ / "t.arj").string());
    expect_screen(help_title);
    keys({"Home", "Down", "Down", "Down", "Down", "Down"});
    s().wait_settle();
    EXPECT_EQ(list_row(5), padded("-x"));
    keys({"Enter"});
    const std::string out = execute();
    EXPECT_EQ(read_file(root_ / "list"), "-x\n");
    EXPECT_NE(out.find("     1 file(s)"), std::string::npos) << out;
    keys({"Enter"});
    expect_screen(bar_text);
}

// Restart mode gives the menu bar again without the banner; continue mode
// comes back to the pull-down.
TEST_F(archive_browser_e2e, damaged_archives_end_in_their_message_in_their_mode) {
    make_fixture();
    const std::string good = read_file(work_ / "t.arj");
    std::string bad_crc = good;
    bad_crc[60] = static_cast<char>(bad_crc[60] ^ 0x5A); // inside the first entry's header
    write_file(root_ / "cut.arj", good.substr(0, good.size() / 2));
    write_file(root_ / "crc.arj", bad_crc);
    write_file(root_ / "text.arj", "not an archive at all\n");
    write_file(root_ / "empty.arj", "");
    fs::create_directories(root_ / "dir.arj");
    struct damage {
        const char* name;
        const char* message;
        bool restart;
    };
    const damage cases[] = {
        {"cut.arj", "Archive: Can't read file or unexpected end of file", true},
        {"crc.arj", "Archive: Header CRC error", true},
        {"text.arj", "Archive: Can't read file or unexpected end of file", true},
        {"empty.arj", "Archive: Can't read file or unexpected end of file", true},
        {"dir.arj", "Archive: Can't open requested file", false},
        {"none.arj", "Archive: Can't open requested file", false},
        {"/dev/zero", "Archive: Can't read file or unexpected end of file", true},
    };
    start();
    for (const damage& d : cases) {
        SCOPED_TRACE(d.name);
        freshen(d.name[0] == '/' ? std::string(d.name) : (root_ / d.name).string());
        expect_screen(" Fatal KIVOTAL error ");
        EXPECT_NE(s().row(11).find(d.message), std::string::npos) << s().screen_text();
        keys({"Enter"});
        if (d.restart) {
            expect_screen(bar_text);
            EXPECT_EQ(s().screen_text().find("Create/Add/Update"), std::string::npos)
                << s().screen_text();
        } else {
            expect_screen(" Create/Add/Update archive");
            keys({"Escape"});
            s().wait_settle();
        }
        EXPECT_EQ(s().screen_text().find(" Fatal KIVOTAL error "), std::string::npos);
        EXPECT_TRUE(s().running());
    }
}

} // namespace
