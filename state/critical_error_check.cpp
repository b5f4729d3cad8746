/*
 * Boils the platform's taken critical error record down to 1 or 0.
 */
#include "state/critical_error_check.h"

#include "platform/files/critical_error.h"

int critical_error_check() {
    return platform::take_critical_error().occurred ? 1 : 0;
}
