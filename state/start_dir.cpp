/*
 * Puts the drive and directory kept in session_state back in force, the drive first.
 */
#include "state/start_dir.h"

#include "platform/files/files.h"
#include "state/session_state.h"

void return_to_start_dir() {
    session_state.drive_count =
        static_cast<std::int16_t>(platform::select_drive(session_state.start_drive));
    platform::change_directory(session_state.start_dir);
}
