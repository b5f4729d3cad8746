// The name an entry of a view keeps: up to 15 bytes inside it, a longer one
// on the heap. An entry then takes 24 bytes instead of 40, and a view of a
// million files writes and clears that much less memory.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class entry_name {
  public:
    entry_name() { bytes_[tag] = 0; }
    explicit entry_name(std::string_view text) { set(text); }
    entry_name(const entry_name& other) { set(other.view()); }
    entry_name(entry_name&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.bytes_[tag] = 0; // the heap bytes, if any, are this one's now
    }
    entry_name& operator=(const entry_name& other) { return *this = other.view(); }
    entry_name& operator=(entry_name&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.bytes_[tag] = 0;
        }
        return *this;
    }
    entry_name& operator=(std::string_view text) {
        entry_name made(text); // text may lie in this name's own bytes
        return *this = std::move(made);
    }
    ~entry_name() { release(); }

    std::size_t size() const { return on_heap() ? heap_size() : bytes_[tag]; }
    bool empty() const { return size() == 0; }
    const char* data() const { return on_heap() ? heap_data() : bytes_; }
    std::string_view view() const { return {data(), size()}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const entry_name& a, std::string_view b) { return a.view() == b; }

  private:
    static constexpr std::size_t tag = 15; // the inline size, or on_heap_tag
    static constexpr char on_heap_tag =
        static_cast<char>(0xFF); // bytes 0-7 the pointer, 8-11 the size

    bool on_heap() const { return bytes_[tag] == on_heap_tag; }
    const char* heap_data() const {
        const char* p;
        std::memcpy(&p, bytes_, sizeof p);
        return p;
    }
    std::size_t heap_size() const {
        std::uint32_t n;
        std::memcpy(&n, bytes_ + 8, sizeof n);
        return n;
    }
    void set(std::string_view text) {
        if (text.size() <= tag) {
            std::memcpy(bytes_, text.data(), text.size());
            bytes_[tag] = static_cast<char>(text.size());
            return;
        }
        char* p = new char[text.size()];
        std::memcpy(p, text.data(), text.size());
        const auto n = static_cast<std::uint32_t>(text.size());
        std::memcpy(bytes_, &p, sizeof p);
        std::memcpy(bytes_ + 8, &n, sizeof n);
        bytes_[tag] = on_heap_tag;
    }
    void release() {
        if (on_heap()) delete[] heap_data();
        bytes_[tag] = 0;
    }

    alignas(8) char bytes_[16];
};
