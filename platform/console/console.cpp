// Standard output over the backend.
#include "platform/console/console.h"

#include "platform/console/backend.h"

namespace platform {

void console_write(std::string_view text) {
    current_backend().console_write(text);
}

void report_terminal_refusal() {
    current_backend().report_terminal_refusal();
}

} // namespace platform
