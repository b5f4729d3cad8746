// Which add forms would make ARJ hang on a dotfile, and what runs instead.
#include "exec/dotfile_guard.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using outcome = dotfile_outcome;

const std::map<std::string, std::vector<std::string>> lists = {
    {"/t/abs", {"/w/.top", "/w/a.txt", "/w/sub/.cfg"}},
    {"/t/rel", {".top", "sub/s.txt"}},
    {"/t/mixed", {".top", "/w/a.txt"}},
    {"/t/dotslash", {"./.top"}},
};

dotfile_facts facts_with(std::vector<std::string> dot_entries, std::string arj_sw = "") {
    dotfile_facts f;
    f.dot_entries = std::move(dot_entries);
    f.arj_sw = std::move(arj_sw);
    f.list_lines = [](const std::string& path) {
        const auto it = lists.find(path);
        return it == lists.end() ? std::vector<std::string>{} : it->second;
    };
    f.is_directory = [](const std::string& path) { return path == "/w/sub"; };
    f.archive_dot_entry = [](const std::string& archive) {
        return archive == "/w/dotted.arj" ? std::string(".top") : std::string();
    };
    return f;
}

} // namespace

TEST(dotfile_guard, gives_full_paths_or_refuses_only_where_arj_would_hang) {
    struct row {
        const char* command;
        const char* switches;
        const char* files;
        bool dot_here; // the current directory holds the file ".top" and the directory ".d"
        outcome expected;
        const char* result; // full_paths: switches|files; refused: the name
    };
    const row rows[] = {
        // Every file, wildcards, recursion: -jf in front, names as given.
        {"a", "", "", true, outcome::full_paths, " -jf|"},
        {"f", "", "", true, outcome::full_paths, " -jf|"},
        {"u", "", "", true, outcome::full_paths, " -jf|"},
        {"m", " -jm", "*", true, outcome::full_paths, " -jf -jm|*"},
        {"a", "", "*.*", true, outcome::full_paths, " -jf|*.*"},
        {"a", " -r+", "a.txt", true, outcome::full_paths, " -jf -r+|a.txt"},
        {"a", " -r+ -r-", "a.txt", true, outcome::as_given, ""},
        {"a", "", "a.txt sub sub/*", true, outcome::as_given, ""},
        {"a", "", "", false, outcome::as_given, ""},
        {"a", "", "*", false, outcome::as_given, ""},
        // A name beginning with "." hangs wherever it is.
        {"a", "", ".top", false, outcome::full_paths, " -jf|.top"},
        {"a", "", ".d/f", false, outcome::full_paths, " -jf|.d/f"},
        {"a", "", "./.top ./* \"./a b\"", true, outcome::full_paths, " -jf|.top * \"a b\""},
        {"f", "", "!/t/rel", true, outcome::full_paths, " -jf|!/t/rel"},
        // Absolute names never hang; nor do -e and -jf forms.
        {"a", "", "!/t/abs", true, outcome::as_given, ""},
        {"a", "", "/w/a.txt /w/.top", true, outcome::as_given, ""},
        {"a", " -e", "*", true, outcome::as_given, ""},
        {"a", " -JF", "*", true, outcome::as_given, ""},
        {"a", "", "../a.txt", true, outcome::as_given, ""},
        // Forms -jf would store otherwise: refused, naming the dotfile.
        {"a", "", "/w/a.txt .top", true, outcome::refused, ".top"},
        {"a", "", "/w/a.txt *", true, outcome::refused, ".top"},
        {"a", "", "!/t/mixed", true, outcome::refused, ".top"},
        {"a", "", "!/t/dotslash", false, outcome::refused, "./.top"},
        {"a", "", "../.top", false, outcome::refused, "../.top"},
        {"a", "", "../*", false, outcome::refused, "../*"},
        {"a", "", ".", true, outcome::refused, ".top"},
        {"a", " -jf-", "*", true, outcome::refused, ".top"}, // the user's -jf- would win
        // -e1 hangs on ".cfg" below a named directory.
        {"a", " -e1", "sub", false, outcome::full_paths, " -jf -e1|sub"},
        {"a", " -e1", "/w/sub", false, outcome::refused, "/w/sub"},
        {"a", " -e1", "/w/a.txt", false, outcome::as_given, ""},
        // "--" makes later words names: -jf goes in front of it.
        {"a", " --", "*", true, outcome::full_paths, " -jf --|*"},
    };
    for (const row& r : rows) {
        const dotfile_facts facts = facts_with(r.dot_here ? std::vector<std::string>{".top", ".d"}
                                                          : std::vector<std::string>{});
        const dotfile_verdict v = guard_dotfile_spin(r.switches, "/w/x.arj", r.files, facts);
        const std::string where =
            std::string(r.command) + " [" + r.switches + "] [" + r.files + "]";
        EXPECT_EQ(v.outcome, r.expected) << where;
        if (r.expected == outcome::full_paths) {
            EXPECT_EQ(v.switches + "|" + v.files, r.result) << where;
        }
        if (r.expected == outcome::refused) {
            EXPECT_EQ(v.name, r.result) << where;
        }
    }
}

TEST(dotfile_guard, reads_arj_sw_unless_the_command_turns_it_off) {
    const dotfile_facts recursing = facts_with({".d"}, "-r -jm");
    EXPECT_EQ(guard_dotfile_spin("", "x.arj", "a.txt", recursing).outcome, outcome::full_paths);
    EXPECT_EQ(guard_dotfile_spin(" -+", "x.arj", "a.txt", recursing).outcome, outcome::as_given);
    // A name that is no switch is ARJ's configuration file, not switches.
    EXPECT_EQ(guard_dotfile_spin("", "x.arj", "a.txt", facts_with({".d"}, "/etc/arj.cfg")).outcome,
              outcome::as_given);
    const dotfile_facts excluding = facts_with({".top"}, "-e");
    EXPECT_EQ(guard_dotfile_spin("", "x.arj", "", excluding).outcome, outcome::as_given);
}

// An archive already holding ".top" hangs every add to it, whatever the names
// and -e; -jf cures it where the names are plain.
TEST(dotfile_guard, an_archive_holding_a_dotfile_needs_full_paths_for_any_name) {
    const dotfile_facts facts = facts_with({});
    struct row {
        const char* switches;
        const char* files;
        outcome expected;
    };
    const row rows[] = {
        {"", "", outcome::full_paths},        {"", "b", outcome::full_paths},
        {" -e", "/w/b", outcome::full_paths}, // -e stores "b" either way
        {"", "/w/b", outcome::refused},       {" -e1", "/w/b", outcome::refused},
        {" -jf", "/w/b", outcome::as_given},
    };
    for (const row& r : rows) {
        const dotfile_verdict v = guard_dotfile_spin(r.switches, "/w/dotted.arj", r.files, facts);
        EXPECT_EQ(v.outcome, r.expected) << r.switches << " " << r.files;
        if (r.expected == outcome::refused) {
            EXPECT_EQ(v.name, ".top");
        }
    }
    EXPECT_EQ(guard_dotfile_spin("", "/w/x.arj", "b", facts).outcome, outcome::as_given);
}

TEST(dotfile_guard, refusal_fits_the_fatal_box) {
    EXPECT_EQ(dotfile_refusal(".top"), "Files: ARJ would hang on .top");
    const std::string long_name = "." + std::string(60, 'a') + "z";
    const std::string message = dotfile_refusal(long_name);
    ASSERT_EQ(message.size(), 56u) << message;
    EXPECT_EQ(message.substr(0, 26), "Files: ARJ would hang on .");
    EXPECT_EQ(message.back(), 'z');
    EXPECT_NE(message.find("..."), std::string::npos);
}
