// Standard output: the lines written around child programs and at exit.
#pragma once
#include <string_view>

namespace platform {

void console_write(std::string_view text);

} // namespace platform
