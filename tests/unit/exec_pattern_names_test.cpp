// What the add through a new archive decides from arj's words and the
// archive's headers.
#include "exec/pattern_names.h"

#include <gtest/gtest.h>

namespace {

// Checks, on entry records built in memory, the decisions that make up an add through a new
// archive. A name is first tested against the archive's entries; the command and its words then
// give a mode, whose kind selects which fresh entries are stored, and the join merges those with
// the old records. The tests share no state. The default time and CRC are equal for all records,
// so a result turns only on what a test sets itself.
entry_record entry(const char* name, std::uint32_t time = 100, std::uint32_t crc = 1) {
    entry_record e;
    e.raw_name = name;
    e.file_time = time;
    e.file_crc = crc;
    return e;
}

// Keeps order and duplicates, so comparing two results also checks the sequence and how often a
// name occurs.
std::vector<std::string> names_of(const std::vector<entry_record>& entries) {
    std::vector<std::string> names;
    for (const entry_record& e : entries)
        names.push_back(e.raw_name);
    return names;
}

} // namespace

TEST(pattern_names, a_name_meets_another_entry_where_arj_would_take_it_for_that_one) {
    // "st*r" is stored so that a pattern can match its own entry; its row expects false, since
    // only a match with a different entry counts.
    const std::vector<entry_record> archive{entry("ab.txt"), entry("sub/p1.txt"), entry("p[1].txt"),
                                            entry("st*r")};
    struct meet_case {
        const char* path;
        bool meets;
    };
    const meet_case cases[] = {
        {"a?.txt", true},        // "?" meets "ab.txt"
        {"x/a?.txt", true},      // the last part alone counts
        {"p[1].txt", true},      // a class never meets itself: stored twice
        {"q[1].txt", false},     // meets nothing
        {"a*", true},            // "*" meets "ab.txt"
        {"st*r", false},         // meets its own entry alone
        {"plain.txt", false},    // no pattern at all
        {"dir[1]/plain", false}, // a pattern in the directory is taken as it is
    };
    for (const meet_case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(may_meet_other_entry(c.path, archive), c.meets);
    }
}

TEST(pattern_names, the_words_give_the_kind_and_what_the_route_cannot_keep) {
    struct mode_case {
        const char* command;
        std::vector<std::string> words;
        adding_kind kind;
        bool keeps;
    };
    // The last word of a switch wins: "-U" then "-u-" ends as every_file. The two results are
    // independent, so "-v1440" leaves the kind alone and still rules the route out.
    const mode_case cases[] = {
        {"a", {}, adding_kind::every_file, true},
        {"u", {}, adding_kind::update, true},
        {"f", {"-jf"}, adding_kind::freshen, true},
        {"a", {"-u+"}, adding_kind::update, true},
        {"a", {"-U", "-u-"}, adding_kind::every_file, true},
        {"a", {"-n+"}, adding_kind::new_only, true},
        {"m", {}, adding_kind::every_file, true},
        {"m", {"-u+"}, adding_kind::update, false}, // moves what it leaves out
        {"u", {"-d+"}, adding_kind::update, false}, // the same through -d
        {"a", {"-d", "-d-"}, adding_kind::every_file, true},
        {"a", {"-v1440"}, adding_kind::every_file, false},
        {"a", {"-je"}, adding_kind::every_file, false},
        {"a", {"-u2"}, adding_kind::update, false},
        {"a", {"--", "-u+"}, adding_kind::every_file, true}, // a name after "--"
    };
    for (const mode_case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words) + " " + c.command);
        const adding_mode mode = read_adding_mode(c.command, c.words);
        EXPECT_EQ(mode.kind, c.kind);
        EXPECT_EQ(join_route_keeps_meaning(mode), c.keeps);
    }
    // The garble word is kept whole, with its "-g" and its case.
    EXPECT_EQ(read_adding_mode("a", {"-gSecret"}).garble, "-gSecret");
    EXPECT_TRUE(read_adding_mode("a", {"-r+"}).recursion);
    EXPECT_FALSE(read_adding_mode("a", {"-r", "-r-"}).recursion);
}

TEST(pattern_names, each_kind_stores_by_its_rule_against_the_newest_entry_of_the_name) {
    // "p[1].txt" stored twice: the newer of the two counts.
    const std::vector<entry_record> before{entry("old.txt", 100), entry("p[1].txt", 100),
                                           entry("p[1].txt", 300), entry("same.txt", 200)};
    // "p[1].txt" at 200 is newer than the entry at 100 but older than the one at 300, so comparing
    // with the first match would wrongly store it. "same.txt" has an equal time, which is not
    // newer.
    const std::vector<entry_record> fresh{entry("old.txt", 150), entry("p[1].txt", 200),
                                          entry("same.txt", 200), entry("new.txt", 50)};
    using names = std::vector<std::string>;
    EXPECT_EQ(names_of(entries_to_store(fresh, before, adding_kind::every_file)), names_of(fresh));
    // "old.txt" goes in because 150 is later than 100, and "new.txt" because no entry has its
    // name, although its time of 50 is the lowest.
    EXPECT_EQ(names_of(entries_to_store(fresh, before, adding_kind::update)),
              (names{"old.txt", "new.txt"}));
    EXPECT_EQ(names_of(entries_to_store(fresh, before, adding_kind::freshen)), (names{"old.txt"}));
    // Times play no part here: "old.txt" is newer than its entry but stays out because the name
    // exists.
    EXPECT_EQ(names_of(entries_to_store(fresh, before, adding_kind::new_only)), (names{"new.txt"}));
}

TEST(pattern_names, after_the_join_the_others_keep_their_order_and_the_stored_follow) {
    const std::vector<entry_record> before{entry("a"), entry("p[1].txt"), entry("b"),
                                           entry("p[1].txt")};
    const std::vector<entry_record> stored{entry("p[1].txt", 100, 7), entry("c", 100, 8)};
    // Both old "p[1].txt" records give way to the single stored one, so four records and two
    // stored make four.
    const std::vector<entry_record> after = records_after_join(before, stored);
    EXPECT_EQ(names_of(after), (std::vector<std::string>{"a", "b", "p[1].txt", "c"}));
    ASSERT_EQ(after.size(), 4u);
    // The old records have CRC 1, so 7 shows that the stored record was taken, not an old one
    // moved to the end.
    EXPECT_EQ(after[2].file_crc, 7u);
}
