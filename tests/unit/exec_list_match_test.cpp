// Which commands get "-p" for their list file, and which keep the user's own
// path matching.
#include "exec/list_match.h"

#include <gtest/gtest.h>

namespace {

struct match_case {
    const char* switches;
    const char* files;
    const char* expected;
};

TEST(list_match, p_only_for_a_list_file_and_only_without_a_path_matching_of_the_user) {
    const match_case cases[] = {
        {"", "!/t/KVEXT.$$$", " -p"},
        {" -y", "/w/out/ !/t/KVEXT.$$$", " -y -p"},        // the list after the target
        {"", "!\"/t d/KVADD.$$$\"", " -p"},                // a quoted list path
        {"", "a.txt sub/b.txt", ""},                       // names typed
        {"", "", ""},                                      // no names at all
        {"", "a!b.txt", ""},                               // "!" inside a name
        {" -x!/t/KVEXC.$$$", "a.txt", " -x!/t/KVEXC.$$$"}, // an exclusion list is a switch
        {" -p1", "!/t/KVEXT.$$$", " -p1"},                 // the user's choice stays
        {" -p+", "!/t/KVEXT.$$$", " -p+"},
        {" -P", "!/t/KVEXT.$$$", " -P"},
        {" -jp", "!/t/KVEXT.$$$", " -jp -p"}, // another switch with a p
        {" -jp+ -gpass", "!/t/KVEXT.$$$", " -jp+ -gpass -p"},
        {" -w\"/a -p\"", "!/t/KVEXT.$$$", " -w\"/a -p\" -p"}, // "-p" inside a quoted value
    };
    for (const match_case& c : cases)
        EXPECT_EQ(list_match_switches(c.switches, c.files), c.expected)
            << "switches [" << c.switches << "] files [" << c.files << "]";
}

} // namespace
