// The real arj run from a test, in a directory and with an environment of the
// test's own: a HOME of its own (arj reads $HOME/.arj.cfg), PATH /usr/bin:/bin,
// no ARJ_SW and nothing else of the user's. Standard input is empty.
#pragma once
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kv_test {

// The PATH a test gives the programs it starts: the real arj and the system's tools.
inline const char* const own_path = "/usr/bin:/bin";

// The environment of a program a test starts: HOME and PATH as given, TZ as
// the test's own (the test compares the times arj shows with its own clock).
inline std::vector<std::string> own_environment(const std::string& home,
                                                const std::string& path = own_path) {
    std::vector<std::string> env = {"HOME=" + home, "PATH=" + path};
    if (const char* tz = std::getenv("TZ")) env.push_back(std::string("TZ=") + tz);
    return env;
}

// Runs argv (argv[0] a path) in workdir with env alone and standard input
// empty; returns what it wrote on both outputs, its exit status in *status
// (-1 when it did not exit).
inline std::string run_with_own_environment(const std::string& workdir,
                                            const std::vector<std::string>& argv,
                                            const std::vector<std::string>& env,
                                            int* status = nullptr) {
    std::string out;
    int fds[2];
    if (argv.empty() || ::pipe(fds) != 0) {
        if (status != nullptr) *status = -1;
        return out;
    }
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(workdir.c_str()) != 0) ::_exit(120);
        const int null_in = ::open("/dev/null", O_RDONLY);
        ::dup2(null_in, 0);
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    ::close(fds[0]);
    int rc = 0;
    while (pid > 0 && ::waitpid(pid, &rc, 0) < 0 && errno == EINTR) {
    }
    if (status != nullptr) *status = pid > 0 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// A shell line, for the tools that make a test's fixtures (zip, tar, touch).
inline std::string run_in_own_shell(const std::string& workdir, const std::string& home,
                                    const std::string& line, int* status = nullptr) {
    return run_with_own_environment(workdir, {"/bin/sh", "-c", line}, own_environment(home),
                                    status);
}

// The real arj with words as its arguments, no shell between.
inline std::string run_arj_words(const std::string& workdir, const std::string& home,
                                 const std::vector<std::string>& words, int* status = nullptr) {
    std::vector<std::string> argv = {"/usr/bin/arj"};
    argv.insert(argv.end(), words.begin(), words.end());
    return run_with_own_environment(workdir, argv, own_environment(home), status);
}

// arguments are shell words after program (found on the test's own PATH).
inline std::string run_arj(const std::string& workdir, const std::string& home,
                           const std::string& arguments, int* status = nullptr,
                           const std::string& program = "arj") {
    return run_in_own_shell(workdir, home, program + " " + arguments, status);
}

} // namespace kv_test
