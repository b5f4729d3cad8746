// Terminal input bytes to DOS key codes and mouse reports. Pure: no I/O, no
// clock. A sequence cut off at the end of the bytes is kept for the next feed;
// the caller calls flush() when nothing more came within a short time (that is
// how a lone Esc becomes 27).
#pragma once
#include "platform/console/key_codes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One mouse report as the terminal sent it (SGR 1006, or the older X10 form).
struct mouse_report {
    int button = 0;       // xterm button code: low 2 bits button, 32 motion, 64 wheel
    int column = 0;       // from 1; may lie outside the screen
    int row = 0;          // from 1
    bool release = false; // SGR "m"
};

struct decoded_input {
    enum kind_t { key, mouse } kind = key;
    std::uint16_t code = 0; // key code for kind key
    mouse_report report;    // for kind mouse
};

class key_decoder {
  public:
    // The common xterm, tmux, screen and Linux console sequences are built in;
    // this adds one of the terminal at hand (terminfo). Code 0 swallows it.
    void add_key_string(std::string_view sequence, std::uint16_t code);

    // Decodes bytes; complete keys and mouse reports are appended to out.
    void feed(std::string_view bytes, std::vector<decoded_input>& out);
    // Whether an incomplete sequence is held.
    bool pending() const { return !held_.empty() || skipping_; }
    // Nothing more came: a held lone Esc becomes 27, any other partial sequence is dropped.
    void flush(std::vector<decoded_input>& out);
    // Drops what is held.
    void reset() {
        held_.clear();
        skipping_ = false;
    }

  private:
    // Decodes one item at the front of held_; returns bytes consumed, 0 when incomplete.
    std::size_t decode_one(std::string_view s, std::vector<decoded_input>& out);
    std::size_t decode_escape(std::string_view s, std::vector<decoded_input>& out);

    std::string held_;
    bool skipping_ = false; // inside an overlong sequence: dropped up to its final byte
    std::vector<std::pair<std::string, std::uint16_t>> extra_;
};

} // namespace platform
