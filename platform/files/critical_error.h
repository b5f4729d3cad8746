// Device failures (EIO, ENXIO, ENODEV, ENOMEDIUM and the like) met by the
// platform's file calls: recorded, never prompted; the caller's call fails.
#pragma once

namespace platform {

struct critical_error_record {
    bool occurred = false;
    int device_error = 0; // the errno met
    int error_code = 0;
};

// Notes a failure of a file call; records it as critical when errno is of the device kind.
void note_file_failure(int error_number);
// Returns the record and clears it.
critical_error_record take_critical_error();

} // namespace platform
