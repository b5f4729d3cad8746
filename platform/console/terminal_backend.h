// The backend over the real terminal; the platform makes it when no other
// backend was installed.
#pragma once
#include "platform/console/backend.h"

#include <memory>

namespace platform {

std::unique_ptr<backend> make_terminal_backend();

} // namespace platform
