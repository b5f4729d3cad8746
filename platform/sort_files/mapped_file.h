// A whole regular file mapped read-only: one look at every byte without a copy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class mapped_file {
  public:
    mapped_file() = default;
    ~mapped_file();
    mapped_file(const mapped_file&) = delete;
    mapped_file& operator=(const mapped_file&) = delete;

    // False when the name is no regular file or cannot be read; error() tells why.
    bool open(const std::string& path);
    void close();
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    int error() const { return error_; } // the errno of the failure, 0 when none

  private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    int error_ = 0;
};

} // namespace platform
