// Standard output: the lines written around child programs and at exit.
#pragma once
#include <string_view>

namespace platform {

void console_write(std::string_view text);
// After the exit lines when no full screen could be had: the reason the
// terminal's type gave, on standard error (nothing when there was none).
void report_terminal_refusal();

} // namespace platform
