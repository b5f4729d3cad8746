// The services of the Misc pull-down: the real runner from the start.
#include "app/misc_services.h"

#include "exec/runners.h"

namespace {

misc_services in_use{run_arj_backup};

} // namespace

const misc_services& misc_services_in_use() {
    return in_use;
}

misc_services use_misc_services(const misc_services& services) {
    const misc_services previous = in_use;
    in_use = services;
    return previous;
}
