// Files a test makes and reads back, byte for byte.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kv_test {

// Writes bytes to path, making missing parent directories first.
inline void write_file(const std::string& path, const std::string& bytes = "") {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream(path, std::ios::binary) << bytes;
}

// A shell script the owner may run.
inline void write_script(const std::string& path, const std::string& body) {
    write_file(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

// The whole file; empty when it cannot be read.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace kv_test
