// The cause of the last failed file call, when it was a device failure.
#pragma once

// Non-zero when a critical error happened since the last check; clears it.
int critical_error_check();
