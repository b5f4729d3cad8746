// DOS program lookup, command tails and command service lines.
#include "platform/programs/dos_names.h"

#include <gtest/gtest.h>

using namespace platform;
using words = std::vector<std::string>;

// Joining adds a blank in front of each argument and quotes nothing, so blanks already inside an
// argument merge with the separators. " -jm -r" therefore gives two blanks after l, and the empty
// last argument leaves only its separator at the end.
TEST(dos_names, tail_joins_arguments_after_argument_zero_with_one_blank_each) {
    EXPECT_EQ(join_command_tail({"ARJ", "l", " -jm -r", "a.arj", ""}), " l  -jm -r a.arj ");
    // With argument zero alone there is nothing to separate, so the tail is empty and has no
    // leading blank.
    EXPECT_EQ(join_command_tail({"COMMAND"}), "");
}

// A quote only switches whether blanks separate; it neither starts nor ends a word. So x"my dir"/y
// stays one word, "" still yields an empty word, and an unclosed quote runs to the end of the
// tail. Characters that are special to a shell are ordinary text here.
TEST(dos_names, tail_splits_at_blanks_and_quotes_group_and_vanish) {
    struct row {
        const char* tail;
        words expected;
    };
    const row rows[] = {
        {" l  -jm -r a.arj ", {"l", "-jm", "-r", "a.arj"}},
        {"\t a\tb ", {"a", "b"}},
        {" a \"-vv360sFORMAT A:\" -r", {"a", "-vv360sFORMAT A:", "-r"}},
        {" x\"my dir\"/y", {"xmy dir/y"}},
        {" \"\" b", {"", "b"}},
        {" \"open to the end", {"open to the end"}},
        {" a;b $(touch x) `id` * | > c", {"a;b", "$(touch", "x)", "`id`", "*", "|", ">", "c"}},
        {"", {}},
    };
    for (const row& r : rows)
        EXPECT_EQ(split_command_tail(r.tail), r.expected) << r.tail;
}

// An entry counts only if it starts with a slash, which drops empty entries along with ., ./bin
// and bin. The entries kept stay in order and unchanged, including a trailing slash.
TEST(dos_names, path_gives_its_absolute_directories_only) {
    EXPECT_EQ(path_directories("/bin:/usr/local/bin/::/opt"),
              (words{"/bin", "/usr/local/bin/", "/opt"}));
    // The current directory, however PATH names it, is never searched.
    EXPECT_EQ(path_directories(":.:./bin:bin:/b:"), (words{"/b"}));
    EXPECT_TRUE(path_directories("").empty());
}

// The result can be absent, which differs from an empty name: C: with nothing behind it and an
// empty input both give no result. A name without a drive passes through unchanged.
TEST(dos_names, drive_c_is_dropped_and_other_drives_name_nothing) {
    EXPECT_EQ(without_drive("C:/bin/sh"), "/bin/sh");
    EXPECT_EQ(without_drive("c:EDIT.COM"), "EDIT.COM");
    EXPECT_EQ(without_drive("ARJ.EXE"), "ARJ.EXE");
    EXPECT_FALSE(without_drive("D:/ARJ.EXE"));
    EXPECT_FALSE(without_drive("C:"));
    EXPECT_FALSE(without_drive(""));
}

TEST(dos_names, each_dos_program_has_its_linux_stand_ins_in_order) {
    using s = stand_in::source;
    struct row {
        const char* dos_name;
        std::vector<stand_in> expected;
    };
    const row rows[] = {
        {"EDIT.COM",
         {{s::variable, "VISUAL"}, {s::variable, "EDITOR"}, {s::path, "sensible-editor"}}},
        {"edit.com",
         {{s::variable, "VISUAL"}, {s::variable, "EDITOR"}, {s::path, "sensible-editor"}}},
        {"LIST.COM", {{s::variable, "PAGER"}, {s::path, "sensible-pager"}, {s::path, "less"}}},
        {"SCAN.EXE", {{s::path, "clamscan"}}},
        {"ARJSORT.COM", {{s::beside_program, "arjsort"}, {s::path, "arjsort"}}},
        {"REARJ.EXE", {{s::path, "rearj"}}},
        {"Arj.Exe", {{s::path, "arj"}}},
        {"KIVOTAL.EXE", {{s::path, "kivotal"}}},
        // A stem alone or another name has none.
        {"EDIT", {}},
        {"edit", {}},
        {"VIEW.COM", {}},
        {"vim", {}},
        {"sub/EDIT.COM", {}},
    };
    for (const row& r : rows)
        EXPECT_EQ(linux_stand_ins(r.dos_name), r.expected) << r.dos_name;
}

// Only an unquoted > or >> standing as its own word redirects, and the last one wins. In "a > > t"
// the first > stays a program word and t is the target. Words after the target go back to the
// program, as extra does.
TEST(dos_names, command_line_target_is_the_word_after_the_last_lone_redirection) {
    struct row {
        const char* line;
        words program;
        bool redirected;
        bool append;
        const char* target;
    };
    // A line ending in > still counts as redirected, with an empty target, so redirected and
    // target have to be checked separately.
    const row rows[] = {
        {"ARJ p -jm a.arj  > out.txt", {"ARJ", "p", "-jm", "a.arj"}, true, false, "out.txt"},
        {"ARJ p a.arj >> log", {"ARJ", "p", "a.arj"}, true, true, "log"},
        {"ARJ p x>y.arj > PRN", {"ARJ", "p", "x>y.arj"}, true, false, "PRN"},
        {"ARJ p \">\" a.arj", {"ARJ", "p", ">", "a.arj"}, false, false, ""},
        {"ARJ p a|b.arj > \"my out\"", {"ARJ", "p", "a|b.arj"}, true, false, "my out"},
        {"ARJ p a > > t", {"ARJ", "p", "a", ">"}, true, false, "t"},
        {"ARJ p a > t extra", {"ARJ", "p", "a", "extra"}, true, false, "t"},
        {"ARJ p a >", {"ARJ", "p", "a"}, true, false, ""},
        {"ARJ a \"-vv360sFORMAT A:\" b.arj",
         {"ARJ", "a", "-vv360sFORMAT A:", "b.arj"},
         false,
         false,
         ""},
    };
    for (const row& r : rows) {
        const command_line c = parse_command_line(r.line);
        EXPECT_EQ(c.words, r.program) << r.line;
        EXPECT_EQ(c.redirected, r.redirected) << r.line;
        EXPECT_EQ(c.append, r.append) << r.line;
        EXPECT_EQ(c.target, r.target) << r.line;
    }
}

// Device names match whole, with an optional colon, so prn.txt and /tmp/NUL are files. Serial
// numbers shift down by one: com1 becomes /dev/ttyS0 and COM4: becomes /dev/ttyS3. Numbers beyond
// the known ports, such as LPT4 and COM5, fall back to files that keep their spelling.
TEST(dos_names, targets_name_devices_in_any_case_else_files) {
    struct row {
        const char* target;
        output_device device;
        const char* path;
    };
    const row rows[] = {
        {"PRN", output_device::printer, ""},
        {"lpt1", output_device::printer, ""},
        {"Lpt3:", output_device::printer, ""},
        {"LPT4", output_device::file, "LPT4"},
        {"nul", output_device::null_device, "/dev/null"},
        {"CON", output_device::console, ""},
        {"com1", output_device::serial, "/dev/ttyS0"},
        {"COM4:", output_device::serial, "/dev/ttyS3"},
        {"COM5", output_device::file, "COM5"},
        {"prn.txt", output_device::file, "prn.txt"},
        {"/tmp/NUL", output_device::file, "/tmp/NUL"},
    };
    for (const row& r : rows) {
        const output_target t = classify_target(r.target);
        EXPECT_EQ(t.device, r.device) << r.target;
        EXPECT_EQ(t.path, r.path) << r.target;
    }
}
