// Where the reader takes an archive's bytes from: the archive file, or memory
// (the fuzzer and the tests). Positions are 64-bit.
#pragma once
#include "platform/files/files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

class byte_source {
  public:
    virtual ~byte_source() = default;
    // Reads up to n bytes; fewer at the end of the file or on a read error.
    virtual std::size_t read(void* destination, std::size_t n) = 0;
    // Moves the position; a position past the end makes the next read come up short.
    virtual void seek(std::uint64_t position) = 0;
    virtual std::uint64_t tell() const = 0;
};

// Reads end at the size the file had when it was opened. A name that is no
// regular file (a device) has size 0, so one that never ends cannot keep the
// search for a header going for ever.
class file_source final : public byte_source {
  public:
    explicit file_source(platform::binary_file& file) : file_(file), size_(file.size()) {}
    std::size_t read(void* destination, std::size_t n) override {
        const std::uint64_t at = file_.tell();
        if (at >= size_) return 0;
        return file_.read(destination,
                          static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - at)));
    }
    void seek(std::uint64_t position) override { file_.seek(position); }
    std::uint64_t tell() const override { return file_.tell(); }

  private:
    platform::binary_file& file_;
    std::uint64_t size_;
};

class memory_source final : public byte_source {
  public:
    memory_source(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t read(void* destination, std::size_t n) override;
    void seek(std::uint64_t position) override { position_ = position; }
    std::uint64_t tell() const override { return position_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::uint64_t position_ = 0;
};
