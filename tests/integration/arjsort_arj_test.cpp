// arjsort on archives the real arj makes: every key in both orders as `arj v`
// lists the entries afterwards, `arj t` on every sorted archive, ties in their
// old order, damaged and multi-volume archives refused and left byte for byte,
// the archive's mode kept.
#include "archive/crc32.h"
#include "tests/support/files.h"
#include "tests/support/real_arj.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using kv_test::read_file;
using kv_test::run_arj;
using kv_test::write_file;
using names = std::vector<std::string>;

// size bytes of which every fourth of four is random when noise is 4, none
// when 0: the more noise, the worse the data compresses.
std::string data_with_noise(std::size_t size, unsigned noise, std::uint32_t seed) {
    std::string s(size, 'a');
    std::uint32_t x = seed;
    for (std::size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        if (i % 4 < noise) s[i] = static_cast<char>(x >> 24);
    }
    return s;
}

struct fixture_file {
    const char* path;
    std::size_t size;
    unsigned noise; // 0 to 4 quarters random
    const char* date;
    unsigned mode;
};

// Every key tells these apart: names, extensions (one without), paths, sizes,
// ratios, dates, modes and CRCs all differ. Listed in archive order.
const fixture_file fixture_files[] = {
    {"readme", 4000, 0, "2005-01-01 10:00", 0644},
    {"b.txt", 300, 2, "2001-06-15 12:00", 0600},
    {"sub/c.dat", 2000, 4, "2010-03-03 03:03", 0640},
    {"sub/deep/a.c", 1000, 1, "1999-12-31 23:59", 0444},
    {"z.md", 600, 3, "2015-07-07 07:07", 0755},
};

class arjsort_arj : public ::testing::Test {
  protected:
    kv_test::scratch_dir scratch{"kvsort"};
    std::string root = scratch.path();
    std::string home = root + "/home", files = root + "/files";

    void SetUp() override {
        std::filesystem::create_directories(home);
        std::filesystem::create_directories(files);
    }
    void TearDown() override { ASSERT_TRUE(scratch.remove()); }

    // Runs the built arjsort in workdir with an environment of its own; gives
    // what it wrote on stderr alone.
    std::string run_arjsort(const std::string& workdir, const std::string& words, int* status) {
        const char* build = std::getenv("KV_BUILD_DIR");
        std::string line(1, '\'');
        line.append(build ? build : ".").append("/arjsort' ").append(words);
        line.append(" 2>&1 >/dev/null");
        return kv_test::run_in_own_shell(workdir, home, line, status);
    }

    void make_file(const fixture_file& f, std::uint32_t seed) {
        const std::string path = files + "/" + f.path;
        write_file(path, data_with_noise(f.size, f.noise, seed));
        int status = -1;
        kv_test::run_in_own_shell(files, home,
                                  "touch -d '" + std::string(f.date) + "' '" + path + "'", &status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(::chmod(path.c_str(), f.mode), 0);
    }

    // arj adds the names in the order given.
    std::string make_archive(const std::string& name, const names& paths,
                             const std::string& switches = "") {
        std::string words = "a -y " + switches + " '" + root + "/" + name + "'";
        for (const std::string& p : paths)
            words += " '" + p + "'";
        int status = -1;
        const std::string out = run_arj(files, home, words, &status);
        EXPECT_EQ(status, 0) << out;
        return root + "/" + name;
    }

    std::string make_fixture_archive() {
        names paths;
        std::uint32_t seed = 1;
        for (const fixture_file& f : fixture_files) {
            make_file(f, seed++);
            paths.push_back(f.path);
        }
        return make_archive("keys.arj", paths);
    }

    // The stored names in the order `arj v` lists them.
    names listed(const std::string& archive) {
        const std::string out = run_arj(root, home, "v '" + archive + "'");
        names found;
        std::size_t at = 0;
        while ((at = out.find(") ", at)) != std::string::npos) {
            const std::size_t line = out.rfind('\n', at) + 1;
            const std::size_t end = out.find('\n', at);
            const bool sequence = at > line && out.find_first_not_of("0123456789", line) == at;
            if (sequence) found.push_back(out.substr(at + 2, end - at - 2));
            at = end;
        }
        return found;
    }

    void expect_arj_test_passes(const std::string& archive, const std::string& switches = "") {
        int status = -1;
        const std::string out =
            run_arj(root, home, "t " + switches + " '" + archive + "'", &status);
        EXPECT_EQ(status, 0) << out;
    }

    // Only the archives themselves: no new file was left beside them.
    names directory_names() {
        names found;
        for (const auto& e : std::filesystem::directory_iterator(root))
            if (e.is_regular_file()) found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
};

struct key_case {
    const char* key;
    names ascending; // reverse order is this backwards: no two entries tie
};

TEST_F(arjsort_arj, every_key_in_both_orders_as_arj_lists_them) {
    const std::string original = make_fixture_archive();
    ASSERT_EQ(listed(original), (names{"readme", "b.txt", "sub/c.dat", "sub/deep/a.c", "z.md"}));

    // CRC order from the CRCs of the files' data.
    std::vector<std::pair<std::uint32_t, std::string>> crcs;
    for (const fixture_file& f : fixture_files) {
        const std::string data = read_file(files + "/" + f.path);
        crcs.emplace_back(~crc32_update(0xFFFFFFFFu,
                                        reinterpret_cast<const std::uint8_t*>(data.data()),
                                        data.size()),
                          f.path);
    }
    std::sort(crcs.begin(), crcs.end());
    names by_crc;
    for (const auto& c : crcs)
        by_crc.push_back(c.second);

    const key_case cases[] = {
        {"/A", {"sub/deep/a.c", "b.txt", "sub/c.dat", "readme", "z.md"}},
        {"/C", by_crc},
        {"/D", {"sub/deep/a.c", "b.txt", "readme", "sub/c.dat", "z.md"}},
        {"/E", {"readme", "sub/deep/a.c", "sub/c.dat", "z.md", "b.txt"}},
        {"/F", {"sub/deep/a.c", "b.txt", "sub/c.dat", "readme", "z.md"}},
        {"/O", {"readme", "sub/deep/a.c", "b.txt", "z.md", "sub/c.dat"}},
        {"/P", {"b.txt", "readme", "sub/c.dat", "sub/deep/a.c", "z.md"}},
        {"/S", {"b.txt", "z.md", "sub/deep/a.c", "sub/c.dat", "readme"}},
    };
    const std::string bytes = read_file(original);
    for (const key_case& c : cases)
        for (const bool reverse : {false, true}) {
            const std::string words = std::string(c.key) + (reverse ? " /R" : "");
            SCOPED_TRACE(words);
            const std::string archive = root + "/sorted.arj";
            write_file(archive, bytes);
            int status = -1;
            const std::string err = run_arjsort(root, "sorted.arj " + words, &status);
            EXPECT_EQ(status, 0) << err;
            names expected = c.ascending;
            if (reverse) std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(listed(archive), expected);
            expect_arj_test_passes(archive);
            EXPECT_EQ(read_file(archive).size(), bytes.size());
        }
}

// Enough entries that the work is shared among threads where there are cores.
TEST_F(arjsort_arj, a_large_archive_sorts_whole) {
    names paths;
    for (int i = 0; i < 20000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "D%d/F%05d.TXT", i % 7, i);
        paths.push_back(name);
        write_file(files + "/" + name, "entry " + std::to_string(i) + "\n");
    }
    int status = -1;
    run_arj(files, home, "a -y -r -m0 '" + root + "/large.arj' '*'", &status);
    ASSERT_EQ(status, 0);
    const std::string err = run_arjsort(root, "large.arj /F /R", &status);
    EXPECT_EQ(status, 0) << err;
    names descending = paths;
    std::sort(descending.begin(), descending.end(),
              [](const std::string& a, const std::string& b) { return a.substr(3) > b.substr(3); });
    EXPECT_EQ(listed(root + "/large.arj"), descending);
    expect_arj_test_passes(root + "/large.arj");
    EXPECT_EQ(directory_names(), names{"large.arj"});

    // Large enough for the threads, which check the headers' CRCs while the
    // sort, the writes and the sync go on: a bad one near the end still
    // refuses the archive and leaves no new file.
    std::string damaged = read_file(root + "/large.arj");
    const std::size_t name_at = damaged.find("F00001.TXT");
    ASSERT_NE(name_at, std::string::npos);
    damaged[name_at] ^= 0x20;
    write_file(root + "/large.arj", damaged);
    const std::string refused = run_arjsort(root, "large.arj /F", &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(refused.find("header CRC error"), std::string::npos) << refused;
    EXPECT_EQ(read_file(root + "/large.arj"), damaged);
    EXPECT_EQ(directory_names(), names{"large.arj"});
}

// Killed (SIGKILL) while it writes, arjsort leaves no new file beside the
// archive: the new file has no name until it is complete and synced.
TEST_F(arjsort_arj, killed_while_writing_it_leaves_no_new_file) {
    names paths;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "big" + std::to_string(i) + ".bin";
        write_file(files + "/" + name, data_with_noise(8 << 20, 4, static_cast<std::uint32_t>(i)));
        paths.push_back(name);
    }
    const std::string archive = make_archive("big.arj", paths, "-m0");
    const std::string before = read_file(archive);
    const char* build = std::getenv("KV_BUILD_DIR");
    const std::string arjsort = std::string(build ? build : ".") + "/arjsort";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (::chdir(root.c_str()) != 0) ::_exit(99);
        ::execl(arjsort.c_str(), "arjsort", "big.arj", "/F", "/R", static_cast<char*>(nullptr));
        ::_exit(98);
    }
    // The new file among its descriptors, whatever its name ("<root>/#<inode>
    // (deleted)" while it has none).
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    // Poll until the file shows or arjsort ends; a descriptor closing between
    // the listing and its reading is not the end.
    bool seen = false;
    bool ended = false;
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!seen && !ended && std::chrono::steady_clock::now() < give_up) {
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
            std::error_code unreadable;
            const std::string target =
                std::filesystem::read_symlink(fd.path(), unreadable).string();
            if (!unreadable && target.starts_with(root + "/") && target != archive) seen = true;
        }
        if (!seen) ended = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(seen) << "arjsort ended before its new file was seen";
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(directory_names(), names{"big.arj"});
    EXPECT_TRUE(read_file(archive) == before) << "the archive changed";
}

TEST_F(arjsort_arj, dash_options_in_lower_case_before_the_archive) {
    const std::string archive = make_fixture_archive();
    int status = -1;
    const std::string err = run_arjsort(root, "-p -r keys.arj", &status);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(listed(archive), (names{"z.md", "sub/deep/a.c", "sub/c.dat", "readme", "b.txt"}));
}

struct tie_case {
    const char* words;
    names expected;
};

TEST_F(arjsort_arj, equal_keys_keep_their_old_order) {
    const names old_order{"m.txt", "a.txt", "b.dat", "z.txt"};
    std::uint32_t seed = 7;
    for (const std::string& p : old_order)
        make_file({p.c_str(), 100, 4, "2020-01-01 00:00", 0644}, seed++);
    const std::string original = make_archive("ties.arj", old_order);
    ASSERT_EQ(listed(original), old_order);

    const tie_case cases[] = {
        {"/E", {"b.dat", "m.txt", "a.txt", "z.txt"}},
        {"/E /R", {"m.txt", "a.txt", "z.txt", "b.dat"}},
        {"/S", old_order},
        {"/S /R", old_order},
        {"/D /R", old_order},
        {"/A", old_order},
    };
    const std::string bytes = read_file(original);
    for (const tie_case& c : cases) {
        SCOPED_TRACE(c.words);
        write_file(original, bytes);
        int status = -1;
        const std::string err = run_arjsort(root, "ties.arj " + std::string(c.words), &status);
        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(listed(original), c.expected);
        expect_arj_test_passes(original);
    }
}

struct damage_case {
    const char* what;
    std::size_t keep; // bytes kept from the start; 0 = all
    long flip;        // offset from the first entry's name of a byte turned over; -1 none
};

TEST_F(arjsort_arj, damaged_archives_are_refused_and_left_byte_for_byte) {
    const std::string original = make_fixture_archive();
    const std::string bytes = read_file(original);
    const std::size_t name_at = bytes.find("b.txt");
    ASSERT_NE(name_at, std::string::npos);
    const std::size_t entry_data_end = bytes.size() - 4 - 600; // inside the data of z.md

    const damage_case cases[] = {
        {"ends inside the main header", 20, -1},
        {"ends inside an entry header", name_at + 2, -1},
        {"ends inside an entry's data", entry_data_end, -1},
        {"ends before the end marker", bytes.size() - 4, -1},
        {"ends inside the end marker", bytes.size() - 1, -1},
        {"header CRC of an entry", 0, 1},
    };
    for (const damage_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = c.keep == 0 ? bytes : bytes.substr(0, c.keep);
        if (c.flip >= 0) damaged[name_at + static_cast<std::size_t>(c.flip)] ^= 0x20;
        const std::string archive = root + "/damaged.arj";
        write_file(archive, damaged);
        int status = -1;
        const std::string err = run_arjsort(root, "damaged.arj /F", &status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.find("damaged.arj"), std::string::npos) << err;
        EXPECT_EQ(read_file(archive), damaged);
        EXPECT_EQ(directory_names(), (names{"damaged.arj", "keys.arj"}));
    }
}

TEST_F(arjsort_arj, every_volume_of_a_multi_volume_archive_is_refused) {
    make_file({"big.bin", 150000, 4, "2020-01-01 00:00", 0644}, 3);
    make_file({"small.txt", 200, 0, "2020-01-01 00:00", 0644}, 4);
    make_archive("multi.arj", {"small.txt", "big.bin"}, "-v50K");
    const names volumes = directory_names();
    ASSERT_GE(volumes.size(), 3u);
    ASSERT_EQ(volumes.back(), "multi.arj");
    for (const std::string& v : volumes) {
        SCOPED_TRACE(v);
        const std::string before = read_file(root + "/" + v);
        int status = -1;
        const std::string err = run_arjsort(root, v + " /S /R", &status);
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.find("multi-volume"), std::string::npos) << err;
        EXPECT_EQ(read_file(root + "/" + v), before);
    }
    EXPECT_EQ(directory_names(), volumes);
}

TEST_F(arjsort_arj, the_mode_of_the_archive_is_kept) {
    const std::string archive = make_fixture_archive();
    ASSERT_EQ(::chmod(archive.c_str(), 0640), 0);
    int status = -1;
    run_arjsort(root, "keys.arj /S", &status);
    ASSERT_EQ(status, 0);
    struct stat st;
    ASSERT_EQ(::stat(archive.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    const names after = listed(archive);
    ASSERT_FALSE(after.empty()) << "arj lists nothing in " << archive;
    EXPECT_EQ(after.front(), "b.txt");
}

// Garbled entries are copied as they are: their headers are plain.
TEST_F(arjsort_arj, a_garbled_archive_sorts_and_still_tests_with_its_password) {
    std::uint32_t seed = 11;
    for (const fixture_file& f : fixture_files)
        make_file(f, seed++);
    const std::string archive = make_archive("secret.arj", {"readme", "b.txt", "z.md"}, "-gSECRET");
    int status = -1;
    const std::string err = run_arjsort(root, "secret.arj /S", &status);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(listed(archive), (names{"b.txt", "z.md", "readme"}));
    expect_arj_test_passes(archive, "-gSECRET");
}

} // namespace
