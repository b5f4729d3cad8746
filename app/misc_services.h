// What the Misc pull-down reaches below the app besides the choosers'
// services: the disk-backup runner. The real one unless a test put in its own.
#pragma once

struct misc_services {
    void (*run_arj_backup)(const char* archive, const char* files, const char* switches);
};

const misc_services& misc_services_in_use();
// Puts services in use; returns the ones they replace, for the caller to put back.
misc_services use_misc_services(const misc_services& services);
