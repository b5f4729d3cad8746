// The services of the choosers: the real browsers and runners from the start.
#include "app/chooser_services.h"

#include "archive/archive_browser.h"
#include "archive/extract_check.h"
#include "exec/runners.h"
#include "exec/workflows.h"
#include "select/dir_browser.h"

namespace {

// Filled by position, so the order must match the struct. The compiler would not notice
// run_arj_backup, view_from_archive and edit_in_archive being swapped, since their signatures are
// the same.
chooser_services in_use{dir_browser,   archive_browser,      run_arj_quick,   run_arj_command,
                        run_arj_print, extract_entries_safe, run_arj_backup,  view_from_archive,
                        scan_archive,  sort_archive,         edit_in_archive, convert_archives};

} // namespace

const chooser_services& chooser_services_in_use() {
    return in_use;
}

// The old set is copied before the assignment; a reference would show the new one.
chooser_services use_chooser_services(const chooser_services& services) {
    const chooser_services previous = in_use;
    in_use = services;
    return previous;
}
