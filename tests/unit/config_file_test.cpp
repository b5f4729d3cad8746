// The configuration file: the reading rule, the written form, the search along
// PATH and the old file kept whole when writing fails.
#include "app/config_file.h"
#include "platform/programs/user_dirs.h"
#include "state/session_state.h"
#include "tests/support/files.h"
#include "tests/support/saved_cwd_path.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using kv_test::read_file;
using kv_test::write_file;

// Each test works in a scratch directory of its own, with the current directory there and
// XDG_CONFIG_HOME below it, so that find_config and write_config("") stay away from the settings
// of whoever runs the tests. Settings, environment and current directory belong to the whole
// process, which is why SetUp sets them and TearDown puts the directory, PATH and HOME back.
class config_file : public ::testing::Test {
  protected:
    void SetUp() override {
        // read_config replaces only the fields it finds in a file, so values left by an earlier
        // test would show through without this.
        session_state.display = display_settings{};
        session_state.config_path[0] = '\0';
        // Checked before the chdir: without a saved place there would be no way back.
        ASSERT_TRUE(saved_.saved());
        ASSERT_EQ(chdir(dir_.c_str()), 0);
        setenv("XDG_CONFIG_HOME", (dir_ + "/xdg").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        if (saved_home_.empty())
            unsetenv("HOME");
        else
            setenv("HOME", saved_home_.c_str(), 1);
        // The process leaves the scratch directory before it is removed, so it never stands in a
        // deleted one.
        ASSERT_TRUE(saved_.restore());
        scratch_.remove();
    }
    // Reads bytes as the file's content, from defaults.
    const display_settings& read(const std::string& bytes) {
        // The values are laid over what session_state.display holds, so a test that reads twice
        // resets it in between. The reference returned is to that global, not to a copy: a second
        // read also changes what the first reference shows.
        write_file(dir_ + "/KIVOTAL.CFG", bytes);
        read_config((dir_ + "/KIVOTAL.CFG").c_str());
        return session_state.display;
    }

    kv_test::saved_cwd_path saved_;
    kv_test::scratch_dir scratch_{"kv_cfg_"};
    // Members are initialised in the order of declaration, so scratch_ has to stand above this
    // line.
    std::string dir_ = scratch_.path();
    // The null test is needed because building a std::string from a null pointer is undefined.
    std::string saved_home_ = getenv("HOME") != nullptr ? getenv("HOME") : "";
};

// With no file found the settings go into the user's configuration directory,
// made private when missing; never into the current directory.
TEST_F(config_file, defaults_are_written_as_32_bytes_without_line_end) {
    ASSERT_TRUE(write_config(""));
    const std::string bytes = read_file(dir_ + "/xdg/kivotal/KIVOTAL.CFG");
    // Each of the twelve fields is followed by one blank, the last one too: eleven numbers with
    // their blanks take 23 bytes and "EDIT.COM " takes 9, together 32.
    EXPECT_EQ(bytes, "0 0 0 0 7 15 7 0 1 1 2 EDIT.COM ");
    EXPECT_EQ(bytes.size(), 32u);
    EXPECT_NE(access((dir_ + "/KIVOTAL.CFG").c_str(), F_OK), 0);
    struct stat st {};
    ASSERT_EQ(stat((dir_ + "/xdg/kivotal").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: access for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(config_file, without_xdg_config_home_the_directory_is_under_home) {
    setenv("HOME", (dir_ + "/home").c_str(), 1);
    // An empty value and a relative one both count as not set, so the directory falls back to
    // .config under HOME.
    for (const char* xdg : {"", "relative/xdg"}) {
        SCOPED_TRACE(xdg);
        setenv("XDG_CONFIG_HOME", xdg, 1);
        ASSERT_TRUE(write_config(""));
        EXPECT_EQ(read_file(dir_ + "/home/.config/kivotal/KIVOTAL.CFG").size(), 32u);
        // Searching must arrive at the same place as writing, or saved settings would not be found
        // at the next start.
        find_config();
        EXPECT_EQ(std::string(session_state.config_path),
                  dir_ + "/home/.config/kivotal/KIVOTAL.CFG");
    }
    // Nowhere to write: no HOME and no XDG_CONFIG_HOME.
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_FALSE(write_config(""));
    // The failure must not be covered up by falling back to the current directory.
    EXPECT_NE(access((dir_ + "/KIVOTAL.CFG").c_str(), F_OK), 0);
}

TEST_F(config_file, full_example_sets_every_field) {
    // The fields go by position: border, title, choices, prompt, highlighted text, highlighted
    // letter, background, highlighted background, shadow, line style, selection order, editor. So
    // the seventh number, 1, is the background and the tenth, 2, the line style.
    const display_settings& d = read("7 0 0 0 7 15 1 0 0 2 1 EDIT.COM");
    EXPECT_EQ(d.border_color, 7);
    EXPECT_EQ(d.background_color, 1);
    EXPECT_EQ(d.shadow_on, 0);
    EXPECT_EQ(d.line_style, 2);
    EXPECT_EQ(d.selection_order, 1);
    EXPECT_STREQ(d.editor_name, "EDIT.COM");
}

TEST_F(config_file, short_file_changes_only_its_fields) {
    // The end of the file is no error: from the third field on, the defaults stay.
    const display_settings& d = read("4 4");
    EXPECT_EQ(d.border_color, 4);
    EXPECT_EQ(d.title_color, 4);
    EXPECT_EQ(d.choices_color, 0);
    EXPECT_EQ(d.hot_letter_color, 15);
    EXPECT_EQ(d.background_color, 7);
    EXPECT_STREQ(d.editor_name, "EDIT.COM");
}

TEST_F(config_file, one_value_a_line_reads_the_same) {
    // Blanks, tabs, line ends and empty lines all separate fields, in any number, and the carriage
    // return in "2\r\n" does not spoil the 2.
    const display_settings& d = read("1\n2\r\n3\t4\n\n5 6 0 4 0 3 2\nVI\n");
    EXPECT_EQ(d.border_color, 1);
    EXPECT_EQ(d.prompt_color, 4);
    EXPECT_EQ(d.hot_background_color, 4);
    EXPECT_EQ(d.line_style, 3);
    EXPECT_STREQ(d.editor_name, "VI");
}

// Reading stops at the first field that is not a number; the fields before it count.
TEST_F(config_file, malformed_and_odd_files) {
    struct case_t {
        const char* name;
        // A std::string with an explicit length, since two cases hold a NUL byte at which a plain
        // C string would end.
        std::string bytes;
        std::int16_t border, title, choices;
    };
    // In "3 12abc 5" the 12 still counts; the next field then starts at "abc", so the 5 is never
    // reached. A NUL is not a blank: in "6\0 7" reading stops after the 6. A sign needs digits
    // behind it.
    const case_t cases[] = {
        {"empty", "", 0, 0, 0},
        {"blanks only", " \n\t\r\n", 0, 0, 0},
        {"word first", "red 4 4", 0, 0, 0},
        {"stops at word", "4 x 5", 4, 0, 0},
        {"digits then letters", "3 12abc 5", 3, 12, 0},
        {"sign alone", "5 - 6", 5, 0, 0},
        {"signs", "+9 -2 0", 9, -2, 0},
        {"binary", std::string("\x01\x02\xff\0\x80 5", 7), 0, 0, 0},
        {"nul between", std::string("6\0 7", 4), 6, 0, 0},
    };
    for (const case_t& c : cases) {
        session_state.display = display_settings{};
        const display_settings& d = read(c.bytes);
        EXPECT_EQ(d.border_color, c.border) << c.name;
        EXPECT_EQ(d.title_color, c.title) << c.name;
        EXPECT_EQ(d.choices_color, c.choices) << c.name;
        EXPECT_EQ(d.hot_letter_color, 15) << c.name;
        EXPECT_STREQ(d.editor_name, "EDIT.COM") << c.name;
    }
}

// Values are used as read; one beyond the 16-bit range is held at its end.
TEST_F(config_file, out_of_range_values_are_stored_as_read) {
    // 99999 becomes 32767 and -99999 becomes -32768. No check against the meaning of a field is
    // made: line style 7 is kept although the popup offers 1 to 3, so code that uses these
    // settings can meet such values.
    const display_settings& d = read("99 -1 99999 -99999 32767 -32768 7 0 1 7 0 E");
    EXPECT_EQ(d.border_color, 99);
    EXPECT_EQ(d.title_color, -1);
    EXPECT_EQ(d.choices_color, 32767);
    EXPECT_EQ(d.prompt_color, -32768);
    EXPECT_EQ(d.hot_text_color, 32767);
    EXPECT_EQ(d.hot_letter_color, -32768);
    EXPECT_EQ(d.line_style, 7);
    EXPECT_EQ(d.selection_order, 0);
}

// The background fields take the value as their low 16 bits and keep the high ones.
TEST_F(config_file, background_fields_take_the_low_16_bits) {
    session_state.display.background_color = 0x00030000;
    session_state.display.hot_background_color = 0;
    // 5 goes into the low half beside the 3 already in the high half, giving 0x00030005. -1 has
    // the low bits 0xFFFF, and the high half stays 0.
    const display_settings& d = read("0 0 0 0 0 0 5 -1");
    EXPECT_EQ(d.background_color, 0x00030005);
    EXPECT_EQ(d.hot_background_color, 0x0000FFFF);
    ASSERT_TRUE(write_config((dir_ + "/KIVOTAL.CFG").c_str()));
    // Writing goes the other way: the low 16 bits are taken as a signed number, so 0x0000FFFF is
    // written as -1 and 0x00030005 as 5.
    EXPECT_EQ(read_file(dir_ + "/KIVOTAL.CFG"), "0 0 0 0 0 0 5 -1 1 1 2 EDIT.COM ");
}

// The field holds what the editor box takes, 13 characters.
TEST_F(config_file, long_editor_name_is_cut_to_13_characters) {
    // The rest of the long word is dropped, and the 9 behind it belongs to no field. With the
    // terminating zero the name takes 14 bytes.
    const display_settings& d = read("0 0 0 0 7 15 7 0 1 1 2 " + std::string(300, 'N') + " 9");
    EXPECT_EQ(std::string(d.editor_name), std::string(13, 'N'));
    EXPECT_EQ(d.editor_name[13], '\0');
}

// Only the first 64 KiB are read: a file of any size neither hangs nor overflows.
TEST_F(config_file, huge_files) {
    // The number is a mebibyte of nines, of which only the part inside the limit is seen; it is
    // still far too large and is held at 32767.
    const display_settings& d = read("3 " + std::string(1 << 20, '9'));
    EXPECT_EQ(d.border_color, 3);
    EXPECT_EQ(d.title_color, 32767);
    session_state.display = display_settings{};
    // The 5 lies two mebibytes in, beyond what is read, so the third field keeps its default.
    const display_settings& e = read("2 2 " + std::string(2 << 20, ' ') + "5");
    EXPECT_EQ(e.title_color, 2);
    EXPECT_EQ(e.choices_color, 0);
}

TEST_F(config_file, missing_file_or_directory_changes_nothing) {
    read_config((dir_ + "/none.cfg").c_str());
    // A directory can be opened for reading on Linux, but reading from it fails, so this takes
    // another path than the missing file above.
    ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0700), 0);
    read_config((dir_ + "/sub").c_str());
    EXPECT_EQ(session_state.display.hot_letter_color, 15);
    EXPECT_STREQ(session_state.display.editor_name, "EDIT.COM");
}

TEST_F(config_file, written_file_reads_back) {
    session_state.display.border_color = 12;
    session_state.display.background_color = 1;
    session_state.display.line_style = 3;
    const char joe[editor_field] = "JOE"; // the rest of the field zero
    // The whole field is copied, so nothing of "EDIT.COM" remains behind the shorter name.
    std::memcpy(session_state.display.editor_name, joe, editor_field);
    ASSERT_TRUE(write_config((dir_ + "/my.cfg").c_str()));
    EXPECT_EQ(read_file(dir_ + "/my.cfg"), "12 0 0 0 7 15 1 0 1 3 2 JOE ");
    // Back to defaults first, so that the values checked below can only have come from the file.
    session_state.display = display_settings{};
    read_config((dir_ + "/my.cfg").c_str());
    EXPECT_EQ(session_state.display.border_color, 12);
    EXPECT_EQ(session_state.display.line_style, 3);
    EXPECT_STREQ(session_state.display.editor_name, "JOE");
}

// An archive extracted into the current directory can leave a KIVOTAL.CFG
// whose editor is a program of its own: it is never read.
TEST_F(config_file, found_in_the_configuration_directory_first_never_the_current_one) {
    ASSERT_EQ(mkdir((dir_ + "/bin").c_str(), 0700), 0);
    ASSERT_TRUE(platform::make_user_dir(dir_ + "/xdg/kivotal"));
    write_file(dir_ + "/bin/KIVOTAL.CFG", "1");
    write_file(dir_ + "/xdg/kivotal/KIVOTAL.CFG", "3");
    write_file(dir_ + "/KIVOTAL.CFG", "2 2 2 2 2 2 2 2 2 2 2 evil.sh");
    // An empty entry and "." both stand for the current directory. They come before bin, so a
    // search that honoured either would find the planted file first.
    setenv("PATH", (":.:" + dir_ + "/bin").c_str(), 1);
    find_config();
    EXPECT_EQ(std::string(session_state.config_path), dir_ + "/xdg/kivotal/KIVOTAL.CFG");
    // With the preferred file gone, the search goes on to PATH.
    ASSERT_EQ(unlink((dir_ + "/xdg/kivotal/KIVOTAL.CFG").c_str()), 0);
    find_config();
    EXPECT_EQ(std::string(session_state.config_path), dir_ + "/bin/KIVOTAL.CFG");
    setenv("PATH", ":.", 1);
    find_config();
    EXPECT_STREQ(session_state.config_path, "");
}

TEST_F(config_file, found_along_path_and_written_back_there) {
    for (const char* d : {"/a", "/b", "/c", "/work"})
        mkdir((dir_ + d).c_str(), 0700);
    mkdir((dir_ + "/b/KIVOTAL.CFG").c_str(), 0700); // a directory of that name is no file
    write_file(dir_ + "/c/KIVOTAL.CFG", "9 9");
    ASSERT_EQ(chdir((dir_ + "/work").c_str()), 0);
    // The search has to get past two empty entries, a directory without the file and one where the
    // name is a directory before it reaches /c.
    setenv("PATH", ("::" + dir_ + "/a:" + dir_ + "/b:" + dir_ + "/c").c_str(), 1);
    find_config();
    ASSERT_EQ(std::string(session_state.config_path), dir_ + "/c/KIVOTAL.CFG");
    read_config(session_state.config_path);
    EXPECT_EQ(session_state.display.title_color, 9);
    session_state.display.title_color = 4;
    ASSERT_TRUE(write_config(session_state.config_path));
    // The file held two fields and now holds all twelve: the 9 as read, the changed 4, and
    // defaults for the rest.
    EXPECT_EQ(read_file(dir_ + "/c/KIVOTAL.CFG"), "9 4 0 0 7 15 7 0 1 1 2 EDIT.COM ");
    EXPECT_NE(access((dir_ + "/work/KIVOTAL.CFG").c_str(), F_OK), 0);
}

// A relative entry names a place below the current directory, as untrusted as it.
TEST_F(config_file, relative_path_entries_are_passed_over) {
    mkdir((dir_ + "/rel").c_str(), 0700);
    write_file(dir_ + "/rel/KIVOTAL.CFG", "1");
    // Both entries lead to a file that exists, so being relative is the reason it isn't found.
    setenv("PATH", "rel:./rel", 1);
    find_config();
    EXPECT_STREQ(session_state.config_path, "");
}

TEST_F(config_file, not_found_leaves_the_path_empty) {
    // A path left from an earlier search must be cleared, or a later write would go to a file that
    // was not found this time.
    field_set(session_state.config_path, "/old/KIVOTAL.CFG");
    setenv("PATH", (dir_ + "/nowhere").c_str(), 1);
    find_config();
    EXPECT_STREQ(session_state.config_path, "");
    // With PATH missing altogether, getenv gives null, and the search has to cope with that.
    unsetenv("PATH");
    find_config();
    EXPECT_STREQ(session_state.config_path, "");
}

// A write that fails part way (here: the file size limit) leaves the old file as it was.
TEST_F(config_file, failed_write_keeps_the_old_file_whole) {
    const std::string path = dir_ + "/KIVOTAL.CFG";
    write_file(path, "4 4 4 4 ");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process. Once it is ignored, the
    // write fails with an error that write_config can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Ten bytes are fewer than the 32 to be written, so the write breaks off part way. Only the
    // soft limit is lowered, as an unprivileged process may raise that one again.
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = write_config(path.c_str());
    // The limit holds for the whole process, so it is lifted before any expectation is checked;
    // that is why the result is kept in a variable.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(read_file(path), "4 4 4 4 ");
    // A missing directory in a path given by the caller is not created, unlike the user's own
    // configuration directory.
    EXPECT_FALSE(write_config((dir_ + "/missing/KIVOTAL.CFG").c_str()));
}

} // namespace
