// The check of the entries before an extraction, on archives made byte by
// byte: which stored names climb out, which of them the file list can select,
// how the archive is found, and the box the user is shown.
#include "archive/entry_selection.h"
#include "archive/extract_check.h"
#include "archive/unsafe_entries.h"

#include "ui_test_support.h"

#include "archive_test_bytes.h"
#include "tests/support/files.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::row_text;

namespace {

using kv_test::write_file;

// Where arj 3.10 on Linux was seen to write each name, in each form: "e"
// keeps the last part (cut at the file position for an archive of another
// host), "x" strips a leading run of "/", "./" and "../", "x -jf" only the
// leading "/"; "\\" is a plain character of a name.
TEST(lands_outside, each_form_refuses_what_it_writes_outside) {
    struct place_case {
        const char* name;
        std::uint8_t host;
        std::uint16_t position;
        bool drop, full, found; // e, x, x -jf
    };
    constexpr std::uint8_t dos = host_ms_dos, unix = host_unix;
    const place_case cases[] = {
        {"a/../../x", unix, 0, false, true, true},
        {"a/b/../../../x", unix, 0, false, true, true},
        {"/./a/../../x", unix, 0, false, true, true},
        {"/abs/x", unix, 0, false, false, false},
        {"//x", unix, 0, false, false, false},
        {"/../x", unix, 0, false, false, true},
        {"../x", unix, 0, false, false, true},
        {"../../x", unix, 0, false, false, true},
        {"./../x", unix, 0, false, false, true},
        {"..//../x", unix, 0, false, false, true},
        {"../a/../x", unix, 0, false, false, true},
        {"a/../x", unix, 0, false, false, false},
        {"a/./../x", unix, 0, false, false, false},
        {"a/b/../../x", unix, 0, false, false, false},
        {"./x", unix, 0, false, false, false},
        {"..\\x", unix, 0, false, false, false}, // one name, inside
        {"a\\..\\..\\x", dos, 0, false, false, false},
        {"ok/a..b", unix, 0, false, false, false},
        {"...", unix, 0, false, false, false},
        {"a/.../b", unix, 0, false, false, false},
        {"x/../..", unix, 0, true, true, true}, // the target's parent itself
        // "e" of another host follows the name from its file position.
        {"a/../../x", dos, 0, true, true, true},
        {"a/../../x", dos, 2, true, true, true},
        {"a/../../x", dos, 8, false, true, true},
        {"a/b/../../../x", dos, 4, true, true, true},
        {"../x", dos, 3, false, false, true},
        {"../x", dos, 5, true, false, true}, // beyond the name: arj reads past it
        {"/abs/x", dos, 0, false, false, false},
        {"/../x", dos, 0, true, false, true},
        {"a/../../x", host_next, 0, false, true, true}, // NeXT: as Unix
        {"a/../../x", 11, 0, true, true, true},         // Win32
    };
    for (const place_case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.name << " host " << int{c.host} << " at " << c.position);
        const entry_place place{c.name, c.host, c.position};
        EXPECT_EQ(lands_outside(place, extract_form::drop_paths, true), c.drop);
        EXPECT_EQ(lands_outside(place, extract_form::full_paths, true), c.full);
        EXPECT_EQ(lands_outside(place, extract_form::found_paths, true), c.found);
    }
}

// Without a target directory "x -jf", and "e" of another host, write an
// absolute name at its place; "x" still strips it.
TEST(lands_outside, without_a_target_an_absolute_name_stays_absolute) {
    EXPECT_TRUE(lands_outside({"/abs/x", host_unix, 0}, extract_form::found_paths, false));
    EXPECT_TRUE(lands_outside({"/abs/x", host_ms_dos, 0}, extract_form::drop_paths, false));
    EXPECT_FALSE(lands_outside({"/abs/x", host_unix, 0}, extract_form::drop_paths, false));
    EXPECT_FALSE(lands_outside({"/abs/x", host_unix, 0}, extract_form::full_paths, false));
}

TEST(pattern_may_match, takes_at_least_what_arj_takes) {
    struct match_case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const match_case cases[] = {
        {"x", "a/../../x", true},                                 // a bare name in any directory
        {"X", "a\\..\\..\\x", true}, {"../x", "a/../../x", true}, // the part after any separator
        {"*", "/etc/x", true},       {"*x", "a/b/x", true},       // "*" over "/"
        {"a*", "a", true},                                        // "*" as nothing
        {"x?", "x", true},                                        // "?" as nothing
        {"?x", "bx", true},          {"[abc]x", "bx", true},      // a class
        {"[*]x", "*x", true},                                     // a class of one character
        {"[*]x", "[*]x", true},                                   // the "[" as itself
        {"[x", "[x", true},                                       // no "]": itself
        {"*.txt", "../a.txt", true}, {"*.txt", "../a.doc", false}, {"y", "a/../../x", false},
        {"a/x", "a/../../x", false}, {"x?", "xyz", false},         {"[ab]x", "cxx", false},
    };
    for (const match_case& c : cases)
        EXPECT_EQ(pattern_may_match(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// "x -jf" unless a test says otherwise: it writes a leading "../" outside.
constexpr extract_form form = extract_form::found_paths;

class extract_check : public ui_screen {
  protected:
    kv_test::scratch_dir scratch{"kvxchk"};
    std::string dir = scratch.path();
    std::string archive = dir + "/TEST.ARJ";
    std::optional<std::string> told; // the message of the box, when one showed

    void SetUp() override {
        ui_screen::SetUp();
        term->on_input_exhausted = [this] {
            if (told) return; // a second wait would be a second box
            told = row_text(11, 12, 67);
            term->push_key('x');
        };
    }

    void write_archive(const std::vector<std::string>& names, const std::string& path = "") {
        write_file(path.empty() ? archive : path, arj_bytes::archive(names));
    }

    // The message padded as the box shows it.
    static std::string box_line(std::string message) {
        message.resize(56, ' ');
        return message;
    }
};

const std::vector<std::string> traversal = {"good.txt", "a/../../x", "sub/c.txt"};

struct selection_case {
    const char* label;
    std::vector<std::string> names;
    std::string file_list;
    const char* refused; // the name told, or nullptr when the extraction may go
};

TEST_F(extract_check, refuses_a_selected_entry_that_climbs_out) {
    const selection_case cases[] = {
        {"everything", traversal, "/t/", "a\\..\\..\\x"},
        {"no target either", traversal, "", "a\\..\\..\\x"},
        {"absolute, stripped", {"ok", "/etc/x"}, "/t/", nullptr},
        {"a backslash is no separator", {"..\\x", "a\\..\\..\\x"}, "/t/", nullptr},
        {"the directory itself", {"sub/.."}, "/t/", nullptr},
        {"the directory above", {"sub/../.."}, "/t/", "sub\\..\\.."},
        {"dots inside a name", {"ok/a..b", "...", "a/.../b"}, "/t/", nullptr},
        {"the bad entry left out", traversal, "/t/ good.txt sub/c.txt", nullptr},
        {"its bare name", traversal, "/t/ x", "a\\..\\..\\x"},
        {"its bare name in any case", traversal, "/t/ X", "a\\..\\..\\x"},
        {"its whole name", traversal, "/t/ a/../../x", "a\\..\\..\\x"},
        {"a wildcard that takes it", traversal, "/t/ ?", "a\\..\\..\\x"},
        {"a wildcard that does not", traversal, "/t/ *.txt", nullptr},
        {"quoted words", {"../my file", "a b"}, "\"/t/\" \"a b\"", nullptr},
        {"a quoted name that takes it", {"../my file"}, "/t/ \"my file\"", "..\\my file"},
        {"switches name nothing", traversal, "/t/ -p -y", "a\\..\\..\\x"},
        {"a later word ending in a separator", traversal, "/t/ sub/", "a\\..\\..\\x"},
        {"the first selected one is told", {"../one", "../two"}, "/t/ two", "..\\two"},
    };
    for (const selection_case& c : cases) {
        SCOPED_TRACE(c.label);
        told.reset();
        write_archive(c.names);
        EXPECT_EQ(extract_entries_safe(archive.c_str(), c.file_list.c_str(), form),
                  c.refused == nullptr);
        if (c.refused == nullptr)
            EXPECT_FALSE(told);
        else
            EXPECT_EQ(told, box_line(std::string("Archive: Refused, unsafe path: ") + c.refused));
    }
}

// An archive made on Unix: each form refuses only what it writes outside.
TEST_F(extract_check, each_form_refuses_its_own_names) {
    using namespace arj_bytes;
    basic_fields unix_host;
    unix_host.host = host_unix;
    unix_host.flags = 0;
    std::string bytes = main_header();
    for (const char* name : {"ok", "../up", "a/../../in", "/abs/x"})
        bytes += entry(name, "x", unix_host);
    write_file(archive, bytes + end_marker);
    struct form_case {
        extract_form form;
        const char* file_list;
        const char* refused;
    };
    const form_case cases[] = {
        {extract_form::drop_paths, "/t/", nullptr},
        {extract_form::full_paths, "/t/", "a\\..\\..\\in"},
        {extract_form::full_paths, "/t/ up x", nullptr},
        {extract_form::found_paths, "/t/", "..\\up"},
        {extract_form::found_paths, "/t/ x in", "a\\..\\..\\in"},
        {extract_form::found_paths, "/t/ x ok", nullptr},
    };
    for (const form_case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.form) << " " << c.file_list);
        told.reset();
        EXPECT_EQ(extract_entries_safe(archive.c_str(), c.file_list, c.form), c.refused == nullptr);
        if (c.refused == nullptr)
            EXPECT_FALSE(told);
        else
            EXPECT_EQ(told, box_line(std::string("Archive: Refused, unsafe path: ") + c.refused));
    }
}

TEST_F(extract_check, reads_the_names_of_a_list_file) {
    const std::string list = dir + "/KVEXT.$$$";
    const selection_case cases[] = {
        {"a line selects it", traversal, "a/../../x\n", "a\\..\\..\\x"},
        {"lines that do not", traversal, "good.txt\nsub/c.txt\n", nullptr},
        {"blanks and CR around a line", traversal, "  x \r\n", "a\\..\\..\\x"},
        {"a class of one character", {"../st*r", "../star"}, "../st[*]r\n", "..\\st*r"},
        {"the class is that character", {"../star"}, "../st[*]r\n", nullptr},
        {"an empty list names nothing", traversal, "\n\n", "a\\..\\..\\x"},
    };
    for (const selection_case& c : cases) {
        SCOPED_TRACE(c.label);
        told.reset();
        write_archive(c.names);
        write_file(list, c.file_list);
        EXPECT_EQ(extract_entries_safe(archive.c_str(), ("/t/ !" + list).c_str(), form),
                  c.refused == nullptr);
        if (c.refused == nullptr)
            EXPECT_FALSE(told);
        else
            EXPECT_EQ(told, box_line(std::string("Archive: Refused, unsafe path: ") + c.refused));
    }
}

TEST_F(extract_check, a_list_file_that_cannot_be_read_selects_everything) {
    write_archive(traversal);
    EXPECT_FALSE(extract_entries_safe(archive.c_str(), ("/t/ !" + dir + "/missing").c_str(), form));
    EXPECT_TRUE(told);
}

TEST_F(extract_check, a_long_name_keeps_its_start_and_end_and_control_bytes_show_as_marks) {
    const std::string long_name = "a/" + std::string(60, 'b') + "/../../../end";
    write_archive({long_name});
    EXPECT_FALSE(extract_entries_safe(archive.c_str(), "/t/", form));
    EXPECT_EQ(told, "Archive: Refused, unsafe path: a\\bbbbbbbbb....\\..\\..\\end");

    told.reset();
    write_archive({"../x\x01y\x1B"});
    EXPECT_FALSE(extract_entries_safe(archive.c_str(), "/t/", form));
    EXPECT_EQ(told, box_line("Archive: Refused, unsafe path: ..\\x?y?"));
}

// The archive as arj finds it from the name it is given.
TEST_F(extract_check, finds_the_archive_as_arj_does) {
    write_archive(traversal, dir + "/plain.arj");
    write_archive(traversal, dir + "/with blank.arj");
    write_archive(traversal, dir + "/noext");
    struct name_case {
        std::string archive;
        bool refused;
    };
    const name_case cases[] = {
        {dir + "/plain", true},                   // ".arj" added
        {dir + "/plain.arj", true},               //
        {dir + "/noext", false},                  // noext.arj is missing
        {dir + "/noext.", true},                  // the final dot dropped
        {"\"" + dir + "/with blank.arj\"", true}, // quoted
        {dir + "/pl*", true},                     // a wildcard
        {dir + "/PL?IN.ARJ", true},               // a wildcard in any case
        {dir + "/none*", false},
        {dir + "/missing.arj", false}, // arj tells
        {dir, false},                  // a directory: dir.arj
        {dir + "/", false},            // "/.arj"
        {"", false},
    };
    for (const name_case& c : cases) {
        SCOPED_TRACE(c.archive);
        told.reset();
        EXPECT_EQ(extract_entries_safe(c.archive.c_str(), "/t/", form), !c.refused);
        EXPECT_EQ(told.has_value(), c.refused);
    }
}

// A typed archive name with a blank reaches arj as two words: the second is a name.
TEST_F(extract_check, a_second_word_of_the_archive_name_is_a_name) {
    write_archive(traversal);
    EXPECT_TRUE(extract_entries_safe(archive.c_str(), "/t/ good.txt", form));
    EXPECT_FALSE(extract_entries_safe((archive + " x").c_str(), "/t/ good.txt", form));
    EXPECT_TRUE(told);
}

// arj extracts the entries before the damage; the damage itself is arj's to tell.
TEST_F(extract_check, a_damaged_archive_is_judged_by_the_entries_before_the_damage) {
    using namespace arj_bytes;
    const std::string damage = std::string("\x60\xEA", 2) + u16(2601);
    struct damage_case {
        const char* label;
        std::string bytes;
        bool refused;
    };
    const damage_case cases[] = {
        {"bad entry before", main_header() + entry("../x") + damage, true},
        {"bad entry after", main_header() + entry("ok") + damage + entry("../x") + end_marker,
         false},
        {"cut short", main_header() + entry("ok"), false},
        {"no archive at all", "plain text", false},
    };
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.label);
        told.reset();
        write_file(archive, c.bytes);
        EXPECT_EQ(extract_entries_safe(archive.c_str(), "/t/", form), !c.refused);
        EXPECT_EQ(told.has_value(), c.refused);
    }
}

TEST_F(extract_check, the_box_puts_back_the_screen) {
    write_archive(traversal);
    const auto before = snapshot();
    EXPECT_FALSE(extract_entries_safe(archive.c_str(), "/t/", form));
    EXPECT_TRUE(snapshot() == before);
}

} // namespace
