// Placeholder until the terminal backend lands.
#include "platform/headless.h"

namespace platform {
std::unique_ptr<backend> make_terminal_backend() { return std::make_unique<headless_backend>(); }
} // namespace platform
