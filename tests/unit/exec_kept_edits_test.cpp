// The names of kept edits: the archive's and the entry's, safe as a file name.
#include "exec/kept_edits.h"

#include <gtest/gtest.h>

namespace {

TEST(kept_edits, name_holds_the_archive_and_the_entry_safely) {
    struct row {
        const char* archive;
        const char* entry;
        int n;
        const char* expected;
    };
    const row rows[] = {
        {"/home/u/e.arj", "SUB/B.TXT", 1, "e.arj_SUB_B.TXT"},
        {"e.arj", "a.txt", 1, "e.arj_a.txt"},
        {"/a/e.arj", "SUB/B.TXT", 2, "e.arj_SUB_B-2.TXT"},
        {"/a/e.arj", "README", 3, "e.arj_README-3"},
        // A dot in a directory's name is no extension.
        {"/a/e.arj", "v1.2/notes", 2, "e.arj_v1.2_notes-2"},
        {"/a/.hidden.arj", "x", 1, "_hidden.arj_x"},
        {"/a/-d.arj", "x", 1, "_d.arj_x"},
        {"/a/e.arj", "line\nend\t.txt", 1, "e.arj_line_end_.txt"},
    };
    for (const row& r : rows)
        EXPECT_EQ(kept_edit_name(r.archive, r.entry, r.n), r.expected) << r.entry;
    // A long entry keeps its end, where the extension is.
    const std::string long_entry = std::string(300, 'd') + "/f.txt";
    const std::string name = kept_edit_name("/a/e.arj", long_entry, 1);
    EXPECT_LT(name.size(), 255u);
    EXPECT_TRUE(name.ends_with("d_f.txt")) << name;
}

} // namespace
