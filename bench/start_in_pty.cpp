// The start of programs on a terminal of their own, without tmux: each run
// starts the program on a fresh 80 x 25 pseudo-terminal, in an empty home and
// TMPDIR, and the clock stops when "version" (the banner's word) has come out
// of it. The programs run in turn, the order turning by one each round; each
// is given as its median and as the median of its ratios to the first
// program of the same round. tmux's own start, the larger part of
// bench/startup_side_by_side.sh, is left out, so the program's part shows.
//
// Usage: start_in_pty ROUNDS PROGRAM ... (pin it with taskset -c)
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Milliseconds from the fork to "version" on the terminal; negative when the
// program ended or stayed silent for 5 s.
double one_start(const std::string& program, const std::string& home) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
    const winsize size{25, 80, 0, 0};
    ::ioctl(master, TIOCSWINSZ, &size);
    const std::string slave = ::ptsname(master);
    const std::string path = ::getenv("PATH") != nullptr ? ::getenv("PATH") : "/usr/bin:/bin";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        const int tty = ::open(slave.c_str(), O_RDWR);
        if (tty < 0 || ::chdir(home.c_str()) != 0) ::_exit(127);
        ::dup2(tty, 0);
        ::dup2(tty, 1);
        ::dup2(tty, 2);
        if (tty > 2) ::close(tty);
        ::close(master);
        const std::string env_home = "HOME=" + home, env_tmp = "TMPDIR=" + home,
                          env_path = "PATH=" + path, env_term = "TERM=tmux-256color";
        char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
        char* const envp[] = {
            const_cast<char*>(env_home.c_str()), const_cast<char*>(env_tmp.c_str()),
            const_cast<char*>(env_path.c_str()), const_cast<char*>(env_term.c_str()), nullptr};
        ::execve(program.c_str(), argv, envp);
        ::_exit(127);
    }
    std::string seen;
    double ms = -1;
    char buffer[65536];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) break;
        seen.append(buffer, static_cast<std::size_t>(got));
        if (seen.find("version") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count();
            break;
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(master);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM ...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    std::vector<std::string> programs;
    for (int i = 2; i < argc; ++i) // each runs in a home of its own, so by its whole path
        programs.push_back(std::filesystem::absolute(argv[i]).string());
    const std::size_t count = programs.size();
    std::vector<std::vector<double>> times(count);
    char scratch[] = "/tmp/start_in_pty.XXXXXX";
    if (::mkdtemp(scratch) == nullptr) return 1;
    for (int r = 0; r < rounds; ++r)
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = (k + static_cast<std::size_t>(r)) % count;
            const std::string home =
                std::string(scratch) + "/" + std::to_string(r) + "." + std::to_string(i);
            if (::mkdir(home.c_str(), 0700) != 0) return 1;
            const double ms = one_start(programs[i], home);
            if (ms < 0) {
                std::fprintf(stderr, "%s showed no banner\n", programs[i].c_str());
                return 1;
            }
            times[i].push_back(ms);
        }
    std::printf("%d rounds\n", rounds);
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<double> ratios;
        for (int r = 0; r < rounds; ++r)
            ratios.push_back(times[i][static_cast<std::size_t>(r)] /
                             times[0][static_cast<std::size_t>(r)]);
        std::printf("%-50s %7.2f ms  ratio to the first %.3f\n", programs[i].c_str(),
                    median(times[i]), median(ratios));
    }
    std::filesystem::remove_all(scratch);
    return 0;
}
