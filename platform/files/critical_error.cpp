// Device failures of the file calls, recorded for critical_error_check.
#include "platform/files/critical_error.h"

#include <cerrno>

namespace platform {
namespace {

critical_error_record record;

bool device_kind(int e) {
    switch (e) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EMEDIUMTYPE:
    case ENOTBLK:
    case EROFS:
    case ETXTBSY:
        return true;
    default:
        return false;
    }
}

} // namespace

// Other errors, such as ENOENT, leave the record untouched. A later device failure replaces an
// earlier one, so the record holds the latest since it was last taken.
void note_file_failure(int error_number) {
    if (!device_kind(error_number)) return;
    record.occurred = true;
    record.device_error = error_number;
    record.error_code = error_number;
}

// Copied before the reset, so a second call without a new failure returns an empty record.
critical_error_record take_critical_error() {
    const critical_error_record r = record;
    record = critical_error_record{};
    return r;
}

} // namespace platform
