// A directory of the test's own under /tmp, gone with everything in it when
// the owner is.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kv_test {

class scratch_dir {
  public:
    // prefix: the start of the directory's name, six random characters follow.
    explicit scratch_dir(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;
    ~scratch_dir() { remove(); }

    const std::string& path() const { return path_; }
    std::string at(const std::string& name) const { return path_ + "/" + name; }

    // Removes the tree now, opening up directories a test locked; false when
    // some of it stays.
    bool remove() {
        if (path_.empty()) return true;
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        if (error) {
            open_up(path_);
            error.clear();
            std::filesystem::remove_all(path_, error);
        }
        if (error) return false;
        path_.clear();
        return true;
    }

  private:
    static void open_up(const std::filesystem::path& dir) {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, error);
        for (const auto& entry : fs::directory_iterator(dir, error))
            if (entry.is_directory(error) && !entry.is_symlink(error)) open_up(entry.path());
    }

    std::string path_;
};

} // namespace kv_test
