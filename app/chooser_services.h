// What the choosers and the pull-downs reach below the app: the two browsers,
// the ARJ runners, the check before an extraction and the companion
// workflows. The real ones unless a test put in its own.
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
    // The companion workflows (exec/workflows.h).
    void (*view_from_archive)(const char* switches, const char* archive, const char* files);
    void (*scan_archive)(const char* archive);
    void (*sort_archive)(const char* archive, char key, char order);
    void (*edit_in_archive)(const char* switches, const char* archive, const char* files);
    void (*convert_archives)(const char* archives, const char* options);
};

// The services in use.
const chooser_services& chooser_services_in_use();
// Puts services in use; returns the ones they replace, for the caller to put back.
chooser_services use_chooser_services(const chooser_services& services);
