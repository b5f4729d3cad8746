// A child's output on its way to the terminal: control bytes other than CR,
// LF, BS, BEL and TAB (and the C1 controls of UTF-8) become "?", so that a
// name stored in an archive cannot retitle, clear or drive the terminal.
#pragma once
#include <string>
#include <string_view>

namespace platform {

class control_filter {
  public:
    // The bytes as they may reach the terminal; a sequence cut at the end of
    // one chunk is finished with the next.
    std::string pass(std::string_view bytes);
    // What a cut sequence left at the very end.
    std::string finish();

  private:
    bool after_c2_ = false; // 0xC2 seen: the next byte may make a C1 control
};

} // namespace platform
