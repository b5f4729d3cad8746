/*
 * Makes the archives the benchmarks share: the same small files packed once over many directories
 * and once in a single one. The first call of archives() writes the files into a new temporary
 * directory, packs them through run_arj and deletes them, so later calls cost nothing. A failed
 * write or pack aborts the program, as there would be nothing to measure.
 */
#include "bench/bench_arj.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

void write_small_file(const std::string& path, int i) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    const std::string text = "file " + std::to_string(i) + "\n";
    if (::write(fd, text.data(), text.size()) < 0) std::abort();
    ::close(fd);
}

} // namespace

int run_arj(const std::string& directory, const std::string& home,
            const std::vector<std::string>& words) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Exit code 120 tells a failed chdir from a failed exec, which gives 127.
        if (::chdir(directory.c_str()) != 0) ::_exit(120);
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("ARJ_SW");
        // With input from /dev/null a prompt meets end of file instead of waiting for a key.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>("arj")};
        for (const std::string& w : words)
            argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        ::execv("/usr/bin/arj", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bench_archives::bench_archives() {
    // A writable array, because mkdtemp replaces the X's in place.
    char name[] = "/tmp/kvarjbenchXXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    root = name;
    const std::string tree_files = root + "/tree", flat_files = root + "/flat";
    ::mkdir(tree_files.c_str(), 0755);
    ::mkdir(flat_files.c_str(), 0755);
    for (int d = 0; d < directory_count; ++d)
        ::mkdir((tree_files + "/DIR" + std::to_string(d)).c_str(), 0755);
    char file[96];
    for (int i = 0; i < file_count; ++i) {
        // With 200 directories, file 317 becomes /DIR117/F000317.TXT.
        std::snprintf(file, sizeof file, "/DIR%d/F%06d.TXT", i % directory_count, i);
        write_small_file(tree_files + file, i);
        std::snprintf(file, sizeof file, "/F%06d.TXT", i);
        write_small_file(flat_files + file, i);
    }
    tree = root + "/tree.arj";
    flat = root + "/flat.arj";
    // The archive lies beside the packed directory, not in it, so arj cannot meet its own output.
    if (run_arj(tree_files, root, {"a", "-m0", "-r", "-y", tree}) != 0) std::abort();
    if (run_arj(flat_files, root, {"a", "-m0", "-y", flat}) != 0) std::abort();
    if (std::system(("rm -rf '" + tree_files + "' '" + flat_files + "'").c_str()) != 0)
        std::abort();
}

bench_archives::~bench_archives() {
    if (std::system(("rm -rf '" + root + "'").c_str()) != 0) std::perror("rm");
}

const bench_archives& archives() {
    // Destroyed at normal exit, which removes the directory; std::abort skips that and leaves it
    // behind.
    static const bench_archives made;
    return made;
}

} // namespace bench
