// A lock on a path between the instances of the program that one user runs:
// a lock file in the user's directory of the private temporary directories,
// named after the path with its directory resolved.
#pragma once
#include <string>

namespace platform {

enum class lock_result {
    taken,      // held now
    busy,       // another instance holds it
    unavailable // no lock file can be had (the user's directory is refused)
};

class path_lock {
  public:
    // Names the lock; nothing is taken yet.
    explicit path_lock(const std::string& path);
    // Gives the lock back.
    ~path_lock();
    path_lock(const path_lock&) = delete;
    path_lock& operator=(const path_lock&) = delete;

    // Takes the lock without waiting.
    lock_result try_take();
    void release();

  private:
    std::string key_;
    std::string file_;
    int fd_ = -1;
};

} // namespace platform
