// The filter between a relayed child and the terminal.
#include "platform/programs/control_filter.h"

#include <gtest/gtest.h>

namespace {

// Checks the filter on whole strings and on text cut between chunks. The table test gives each
// case a new filter and compares pass() plus finish(), so bytes still held at the end count too.
// The other test keeps one filter over several calls, since a trailing C2 is held until the next
// byte decides its meaning.
struct filter_case {
    const char* what;
    std::string in;
    std::string out;
};

TEST(control_filter, control_bytes_but_the_line_ones_become_question_marks) {
    const filter_case cases[] = {
        {"plain text and UTF-8", "a.txt \xC3\xA9t\xC3\xA9 \xE2\x94\x80",
         "a.txt \xC3\xA9t\xC3\xA9 \xE2\x94\x80"},
        {"line controls", "one\r\ntwo\tthree\b\a", "one\r\ntwo\tthree\b\a"},
        {"a title",
         "a\x1b]0;title\x07"
         "b",
         "a?]0;title\x07"
         "b"},
        {"a clear", "c\x1b[2Jd", "c?[2Jd"},
        {"other C0 and DEL", std::string("\x00\x01\x0e\x1f\x7f", 5), "?????"},
        {"UTF-8 C1 controls",
         "x\xC2\x9B"
         "2J\xC2\x9D"
         "0;t",
         "x?2J?0;t"},
        {"a C2 that starts a letter", "\xC2\xA9", "\xC2\xA9"},
    };
    for (const filter_case& c : cases) {
        platform::control_filter filter;
        EXPECT_EQ(filter.pass(c.in) + filter.finish(), c.out) << c.what;
    }
}

TEST(control_filter, a_sequence_cut_between_chunks_is_judged_whole) {
    platform::control_filter filter;
    EXPECT_EQ(filter.pass("a\xC2"), "a");
    // 9B completes the held C2 to one control, so a single "?" stands for both bytes.
    EXPECT_EQ(filter.pass("\x9B"
                          "b\xC2"),
              "?b");
    EXPECT_EQ(filter.pass("\xA9"), "\xC2\xA9");
    EXPECT_EQ(filter.pass("z\xC2"), "z");
    EXPECT_EQ(filter.finish(), "\xC2");
}

} // namespace
