#include "platform/sort_files/removed_on_signal.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace platform {
namespace {

// Read by the handler, so plain bytes and a lock-free flag only.
char doomed[PATH_MAX];
std::atomic<bool> armed{false};
bool handlers_set = false;

void remove_and_end(int sig) {
    if (armed.exchange(false)) ::unlink(doomed);
    // Blocked while this runs, the signal raised again ends the program on return.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void set_handlers() {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        if (::sigaction(sig, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = remove_and_end;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, nullptr);
    }
    handlers_set = true;
}

} // namespace

void remove_on_signal(const std::string& path) {
    armed.store(false);
    if (path.size() >= sizeof doomed) return;
    std::memcpy(doomed, path.c_str(), path.size() + 1);
    armed.store(true);
    if (!handlers_set) set_handlers();
}

void keep_on_signal() {
    armed.store(false);
}

} // namespace platform
