// What the choosers and the pull-downs reach below the app: the two browsers,
// the ARJ runners and the check before an extraction. The real ones unless a test put in its own.
#pragma once
#include "archive/extract_check.h"

#include <string>

struct chooser_services {
    std::string (*dir_browser)(int mode, const char* wildcard);
    int (*archive_browser)(int list_kind, const char* archive);
    void (*run_arj_quick)(const char* command, const char* archive);
    void (*run_arj_command)(const char* command, const char* switches, const char* archive,
                            const char* files);
    void (*run_arj_print)(const char* switches, const char* archive, const char* files,
                          const char* target);
    // The check of an archive's entries before "e" or "x", in the form arj will extract.
    bool (*extract_entries_safe)(const char* archive, const char* file_list, extract_form form);
    void (*run_arj_backup)(const char* archive, const char* files, const char* switches);
};

// The services in use.
const chooser_services& chooser_services_in_use();
// Puts services in use; returns the ones they replace, for the caller to put back.
chooser_services use_chooser_services(const chooser_services& services);
