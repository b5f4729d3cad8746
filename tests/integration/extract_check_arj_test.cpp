// The check of the entries before an extraction with the real arj: archives
// made byte by byte so that arj extracts them, one entry each, in each form:
// what passes lands inside the target, what is refused arj would write
// outside; an archive arj made itself passes and extracts.
#include "archive/extract_check.h"
#include "archive/header_reader.h"
#include "archive/volume_set.h"

#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/scratch_dir.h"
#include "tests/unit/archive_test_bytes.h"
#include "tests/unit/ui_test_support.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>

using platform::row_text;

namespace {

using kv_test::read_file;
using kv_test::write_file;

// An entry arj extracts: stored (method 0), its size before compression and
// the CRC of its data filled in, from the host given with the file position.
std::string extractable_entry(const std::string& name, const std::string& data,
                              std::uint8_t host = host_ms_dos, std::uint16_t position = 0) {
    arj_bytes::basic_fields f;
    f.data_size = static_cast<std::uint32_t>(data.size());
    f.host = host;
    f.flags = host == host_ms_dos ? 0x10 : 0;
    std::string b = arj_bytes::basic(name, f);
    b.replace(8, 4, arj_bytes::u32(0x5A210000)); // a DOS date in 2025
    b.replace(16, 4, arj_bytes::u32(f.data_size));
    b.replace(20, 4, arj_bytes::u32(arj_bytes::crc32(data)));
    b.replace(24, 2, arj_bytes::u16(position));
    return arj_bytes::header(b) + data;
}

// arj with a PATH of the test's own, stopped should it hang.
const std::string arj_program = "PATH=/usr/bin:/bin timeout 5 arj";

const char* form_words(extract_form form) {
    switch (form) {
    case extract_form::drop_paths:
        return "e";
    case extract_form::full_paths:
        return "x";
    case extract_form::found_paths:
        return "x -jf";
    }
    return "";
}

// The regular files below a directory, as paths relative to it.
std::set<std::string> files_below(const std::string& dir) {
    std::set<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) found.insert(std::filesystem::relative(e.path(), dir).string());
    return found;
}

class extract_check_arj : public ui_screen {
  protected:
    kv_test::scratch_dir scratch{"kvxarj"};
    std::string root = scratch.path();
    std::string home = root + "/home", work = root + "/work";
    // Three levels above the target, so that what climbs out stays in the scratch directory.
    std::string outer = root + "/outer", target = root + "/outer/a/b/target";
    std::optional<std::string> told;

    void SetUp() override {
        ui_screen::SetUp();
        for (const std::string& d : {home, work})
            ::mkdir(d.c_str(), 0755);
        std::filesystem::create_directories(target);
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
};

// For each form and each name: what the check lets through arj writes inside
// the target, and what it refuses arj, left alone, writes outside it.
TEST_F(extract_check_arj, each_form_passes_exactly_what_lands_inside) {
    struct name_case {
        const char* name;
        std::uint8_t host;
        std::uint16_t position;
    };
    const name_case names[] = {
        {"a/../../x", host_unix, 0},    {"a/b/../../../x", host_unix, 0},
        {"/abs/x", host_unix, 0},       {"/../x", host_unix, 0},
        {"../x", host_unix, 0},         {"../../x", host_unix, 0},
        {"./../x", host_unix, 0},       {"../a/../x", host_unix, 0},
        {"a/./../x", host_unix, 0},     {"sub/x", host_unix, 0},
        {"a\\..\\..\\x", host_unix, 0}, {"a/../../x", host_ms_dos, 0},
        {"a/../../x", host_ms_dos, 2},  {"a/../../x", host_ms_dos, 8},
        {"../x", host_ms_dos, 3},       {"/abs/x", host_ms_dos, 0},
    };
    const std::string archive = root + "/one.arj";
    const std::string target_word = target + "/";
    for (const extract_form form :
         {extract_form::drop_paths, extract_form::full_paths, extract_form::found_paths}) {
        for (const name_case& c : names) {
            SCOPED_TRACE(::testing::Message() << form_words(form) << " " << c.name << " host "
                                              << int{c.host} << " at " << c.position);
            write_file(archive, arj_bytes::main_header() +
                                    extractable_entry(c.name, "data\n", c.host, c.position) +
                                    arj_bytes::end_marker);
            told.reset();
            const bool passed = extract_entries_safe(archive.c_str(), target_word.c_str(), form);
            EXPECT_EQ(told.has_value(), !passed);

            int status = -1;
            const std::string out = kv_test::run_arj(work, home,
                                                     std::string(form_words(form)) + " -y '" +
                                                         archive + "' '" + target_word + "'",
                                                     &status, arj_program);
            EXPECT_EQ(status, 0) << out;
            std::set<std::string> outside = files_below(outer);
            const std::set<std::string> inside = files_below(target);
            for (const std::string& name : inside)
                outside.erase("a/b/target/" + name);
            EXPECT_EQ(inside.size() + outside.size(), 1u) << out;
            EXPECT_EQ(passed, outside.empty()) << out;
            std::filesystem::remove_all(outer);
            std::filesystem::create_directories(target);
        }
    }
}

// Refused, arj does not run: nothing is written anywhere; without the bad
// entry in the selection the others may go.
TEST_F(extract_check_arj, a_refused_entry_names_itself) {
    const std::string archive = root + "/climb.arj";
    write_file(archive, arj_bytes::main_header() + extractable_entry("ok.txt", "fine\n") +
                            extractable_entry("a/../../x", "outside\n") + arj_bytes::end_marker);
    EXPECT_FALSE(
        extract_entries_safe(archive.c_str(), (target + "/").c_str(), extract_form::full_paths));
    std::string expected = "Archive: Refused, unsafe path: a\\..\\..\\x";
    expected.resize(56, ' ');
    EXPECT_EQ(told, expected);
    told.reset();
    EXPECT_TRUE(extract_entries_safe(archive.c_str(), (target + "/ ok.txt").c_str(),
                                     extract_form::full_paths));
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
    EXPECT_TRUE(
        extract_entries_safe(typed.c_str(), (target + "/").c_str(), extract_form::full_paths));
    EXPECT_FALSE(told);
    const std::string out =
        kv_test::run_arj(root, home, "x '" + archive + "' '" + target + "/' -y", &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(read_file(target + "/sub/deep/x.txt"), "contents of sub/deep/x.txt");
    EXPECT_EQ(read_file(target + "/sub/..c"), "contents of sub/..c");
}

} // namespace

namespace {

// A set of three volumes made by arj, in the archive's own case; a later
// volume missing is told before arj runs, which would cut the file short.
TEST_F(extract_check_arj, a_volume_set_is_checked_whole_and_a_missing_volume_refused) {
    std::string big(200000, '\0');
    std::uint32_t x = 19;
    for (char& c : big) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    write_file(work + "/big", big);
    for (const char* first : {"set.arj", "UP.ARJ"}) {
        SCOPED_TRACE(first);
        const std::string archive = root + "/" + first;
        int status = -1;
        const std::string made =
            kv_test::run_arj(work, home, "a -v80k -y '" + archive + "' big", &status, arj_program);
        ASSERT_EQ(status, 0) << made;
        const std::string a01 = volume_name(archive, 1), a02 = volume_name(archive, 2);
        const volume_set whole = find_volume_set(archive);
        EXPECT_EQ(whole.volumes, (std::vector<std::string>{archive, a01, a02}));
        EXPECT_EQ(whole.missing, "");
        told.reset();
        EXPECT_TRUE(extract_entries_safe(archive.c_str(), (target + "/").c_str(),
                                         extract_form::full_paths));
        EXPECT_FALSE(told);

        std::filesystem::rename(a02, root + "/aside");
        const volume_set cut = find_volume_set(archive);
        EXPECT_EQ(cut.volumes, (std::vector<std::string>{archive, a01}));
        EXPECT_EQ(cut.missing, a02);
        EXPECT_FALSE(extract_entries_safe(archive.c_str(), (target + "/").c_str(),
                                          extract_form::drop_paths));
        ASSERT_TRUE(told);
        EXPECT_EQ(told->rfind("Archive: Volume missing: ", 0), 0u) << *told;
        EXPECT_NE(told->find(std::filesystem::path(a02).filename().string()), std::string::npos)
            << *told;
        std::filesystem::rename(root + "/aside", a02);
    }
    EXPECT_EQ(volume_name(root + "/set.arj", 1), root + "/set.a01");
    EXPECT_EQ(volume_name(root + "/UP.ARJ", 2), root + "/UP.A02");
    EXPECT_EQ(volume_name(root + "/Mixed.Arj", 12), root + "/Mixed.A12");
}

// An entry that climbs out in a later volume is found there too.
TEST_F(extract_check_arj, every_volume_of_a_set_is_checked) {
    arj_bytes::basic_fields main;
    main.first_size = 34;
    main.type = 2;
    main.flags = 0x10 | volume_flag;
    const std::string first = root + "/v.arj";
    write_file(first, arj_bytes::header(arj_bytes::basic("v.arj", main)) +
                          extractable_entry("ok.txt", "fine\n") + arj_bytes::end_marker);
    write_file(root + "/v.a01", arj_bytes::main_header("v.a01") +
                                    extractable_entry("a/../../x", "outside\n") +
                                    arj_bytes::end_marker);
    EXPECT_FALSE(
        extract_entries_safe(first.c_str(), (target + "/").c_str(), extract_form::full_paths));
    std::string expected = "Archive: Refused, unsafe path: a\\..\\..\\x";
    expected.resize(56, ' ');
    EXPECT_EQ(told, expected);
}

} // namespace
