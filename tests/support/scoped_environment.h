// The test process's environment replaced by one of the test's own while it
// lives, so that the program under test and every child it starts see only
// what the test gives them (no VISUAL, EDITOR, PAGER, ARJ_SW or PATH of the
// user's). TMPDIR (the test's private one), KV_BUILD_DIR and TZ are kept.
#pragma once
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace kv_test {

class scoped_environment {
  public:
    explicit scoped_environment(const std::vector<std::pair<std::string, std::string>>& own) {
        for (char** e = environ; e != nullptr && *e != nullptr; ++e)
            saved_.emplace_back(*e);
        std::vector<std::pair<std::string, std::string>> kept;
        for (const char* name : {"TMPDIR", "KV_BUILD_DIR", "TZ"})
            if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
        ::clearenv();
        for (const auto& [name, value] : kept)
            ::setenv(name.c_str(), value.c_str(), 1);
        for (const auto& [name, value] : own)
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~scoped_environment() {
        ::clearenv();
        for (const std::string& entry : saved_) {
            const std::size_t eq = entry.find('=');
            if (eq != std::string::npos)
                ::setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
        }
    }
    scoped_environment(const scoped_environment&) = delete;
    scoped_environment& operator=(const scoped_environment&) = delete;

  private:
    std::vector<std::string> saved_;
};

} // namespace kv_test
