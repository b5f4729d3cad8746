// The check of the entries before an extraction with the real arj: an archive
// holding an entry that climbs out, made byte by byte so that arj extracts
// it, is refused, and arj left alone would write outside the target; an
// archive arj made itself passes and extracts.
#include "archive/extract_check.h"

#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/scratch_dir.h"
#include "tests/unit/archive_test_bytes.h"
#include "tests/unit/ui_test_support.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

using platform::row_text;

namespace {

using kv_test::read_file;
using kv_test::write_file;

// An entry arj extracts: stored (method 0) from MS-DOS, its size before
// compression and the CRC of its data filled in.
std::string extractable_entry(const std::string& name, const std::string& data) {
    arj_bytes::basic_fields f;
    f.data_size = static_cast<std::uint32_t>(data.size());
    std::string b = arj_bytes::basic(name, f);
    b.replace(8, 4, arj_bytes::u32(0x5A210000)); // a DOS date in 2025
    b.replace(16, 4, arj_bytes::u32(f.data_size));
    b.replace(20, 4, arj_bytes::u32(arj_bytes::crc32(data)));
    return arj_bytes::header(b) + data;
}

class extract_check_arj : public ui_screen {
  protected:
    kv_test::scratch_dir scratch{"kvxarj"};
    std::string root = scratch.path();
    std::string home = root + "/home", work = root + "/work";
    std::string deep = root + "/deep", target = root + "/deep/target";
    std::optional<std::string> told;

    void SetUp() override {
        ui_screen::SetUp();
        for (const std::string& d : {home, work, deep, target})
            ::mkdir(d.c_str(), 0755);
        term->on_input_exhausted = [this] {
            if (told) return;
            told = row_text(11, 12, 67);
            term->push_key('x');
        };
    }
    void TearDown() override {
        ASSERT_TRUE(scratch.remove());
        ui_screen::TearDown();
    }

    std::string climbing_archive() {
        const std::string path = root + "/climb.arj";
        write_file(path, arj_bytes::main_header() + extractable_entry("ok.txt", "fine\n") +
                             extractable_entry("a/../../x", "outside\n") + arj_bytes::end_marker);
        return path;
    }
};

// "e" too: it makes "a" in the target and follows the name from there.
TEST_F(extract_check_arj, left_alone_arj_writes_one_level_above_the_target) {
    const std::string archive = climbing_archive();
    for (const char* command : {"x", "e"}) {
        SCOPED_TRACE(command);
        const std::string out =
            kv_test::run_arj(target, home, std::string(command) + " '" + archive + "' -y");
        EXPECT_EQ(read_file(target + "/ok.txt"), "fine\n") << out;
        EXPECT_EQ(read_file(deep + "/x"), "outside\n") << out; // outside the target
        std::filesystem::remove_all(target);
        std::filesystem::remove(deep + "/x");
        std::filesystem::create_directory(target);
    }
}

TEST_F(extract_check_arj, an_entry_that_climbs_out_is_refused_and_nothing_is_written) {
    const std::string archive = climbing_archive();
    EXPECT_FALSE(extract_entries_safe(archive.c_str(), (target + "/").c_str()));
    std::string expected = "Archive: Refused, unsafe path: a\\..\\..\\x";
    expected.resize(56, ' ');
    EXPECT_EQ(told, expected);
    EXPECT_TRUE(std::filesystem::is_empty(target));
    EXPECT_FALSE(std::filesystem::exists(deep + "/x"));
    // Without the bad entry in the selection the others may go.
    told.reset();
    EXPECT_TRUE(extract_entries_safe(archive.c_str(), (target + "/ ok.txt").c_str()));
    EXPECT_FALSE(told);
}

TEST_F(extract_check_arj, an_archive_made_by_arj_passes_and_extracts) {
    for (const char* name : {"a..b.txt", "sub/..c", "sub/deep/x.txt", "sub/a...b", "my file"})
        write_file(work + "/" + name, std::string("contents of ") + name);
    int status = -1;
    const std::string archive = root + "/clean archive.arj";
    const std::string made = kv_test::run_arj(work, home, "a -r -y '" + archive + "' '*'", &status);
    ASSERT_EQ(status, 0) << made;

    // Named without its extension and quoted, as the command line gets it.
    const std::string typed = "\"" + root + "/clean archive\"";
    EXPECT_TRUE(extract_entries_safe(typed.c_str(), (target + "/").c_str()));
    EXPECT_FALSE(told);
    const std::string out =
        kv_test::run_arj(root, home, "x '" + archive + "' '" + target + "/' -y", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(read_file(target + "/sub/deep/x.txt"), "contents of sub/deep/x.txt");
    EXPECT_EQ(read_file(target + "/sub/..c"), "contents of sub/..c");
}

} // namespace
