// The current directory and PATH as they were when made, put back on demand
// or at the end.
#pragma once
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace kv_test {

class saved_cwd_path {
  public:
    saved_cwd_path() {
        char here[4096];
        if (::getcwd(here, sizeof here) != nullptr) cwd_ = here;
        const char* path = std::getenv("PATH");
        path_ = path != nullptr ? path : "";
    }
    saved_cwd_path(const saved_cwd_path&) = delete;
    saved_cwd_path& operator=(const saved_cwd_path&) = delete;
    ~saved_cwd_path() { restore(); }

    // False when the directory could not be taken or entered again.
    bool restore() {
        if (restored_) return ok_;
        restored_ = true;
        ::setenv("PATH", path_.c_str(), 1);
        ok_ = !cwd_.empty() && ::chdir(cwd_.c_str()) == 0;
        return ok_;
    }
    bool saved() const { return !cwd_.empty(); }
    const std::string& path() const { return path_; }

  private:
    std::string cwd_, path_;
    bool restored_ = false, ok_ = false;
};

} // namespace kv_test
