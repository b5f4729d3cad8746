// DOS program lookup, command tails and command service lines.
#include "platform/programs/dos_names.h"

#include <gtest/gtest.h>

using namespace platform;
using words = std::vector<std::string>;

TEST(dos_names, tail_joins_arguments_after_argument_zero_with_one_blank_each) {
    EXPECT_EQ(join_command_tail({"ARJ", "l", " -jm -r", "a.arj", ""}), " l  -jm -r a.arj ");
    EXPECT_EQ(join_command_tail({"COMMAND"}), "");
}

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

TEST(dos_names, candidates_as_given_first_then_lower_case_without_extension) {
    EXPECT_EQ(program_candidates("ARJ.EXE", "/bin:/usr/local/bin/::/opt"),
              (words{"ARJ.EXE", "/bin/ARJ.EXE", "/usr/local/bin/ARJ.EXE", "/opt/ARJ.EXE", "arj",
                     "/bin/arj", "/usr/local/bin/arj", "/opt/arj"}));
    // A lower-case name without extension is tried once.
    EXPECT_EQ(program_candidates("vim", "/bin"), (words{"vim", "/bin/vim"}));
    EXPECT_EQ(program_candidates("sub/LIST.COM", "/p"),
              (words{"sub/LIST.COM", "/p/sub/LIST.COM", "sub/list", "/p/sub/list"}));
}

TEST(dos_names, rooted_names_and_drives_are_not_looked_for_along_path) {
    EXPECT_EQ(program_candidates("/usr/bin/ARJ.EXE", "/bin"),
              (words{"/usr/bin/ARJ.EXE", "/usr/bin/arj"}));
    EXPECT_EQ(program_candidates("C:/bin/sh", "/p"), (words{"/bin/sh"}));
    EXPECT_EQ(program_candidates("c:EDIT.COM", "/p"),
              (words{"EDIT.COM", "/p/EDIT.COM", "edit", "/p/edit"}));
    EXPECT_TRUE(program_candidates("D:/ARJ.EXE", "/p").empty());
    EXPECT_TRUE(program_candidates("", "/p").empty());
}

TEST(dos_names, find_program_takes_the_first_accepted_candidate) {
    const auto found = find_program("ARJ.EXE", "/a:/b", [](const std::string& p) {
        return p == "/b/ARJ.EXE" || p == "/a/arj";
    });
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, "/b/ARJ.EXE");
    EXPECT_FALSE(find_program("ARJ.EXE", "/a", [](const std::string&) { return false; }));
}

TEST(dos_names, command_line_target_is_the_word_after_the_last_lone_redirection) {
    struct row {
        const char* line;
        words program;
        bool redirected;
        bool append;
        const char* target;
    };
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
