// " -p" for every command whose file list names a list file.
#include "exec/list_match.h"

#include <cstring>

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

// A word of the switch text that sets path matching: "-p" and its variants
// ("-p1", "-p+", "-p-"), not "-jp" or a blank inside a quoted value.
bool chooses_path_matching(const char* switches) {
    bool quoted = false;
    bool word_start = true;
    for (const char* at = switches; *at != '\0'; ++at) {
        if (!quoted && blank(*at)) {
            word_start = true;
            continue;
        }
        if (word_start && at[0] == '-' && (at[1] == 'p' || at[1] == 'P')) return true;
        word_start = false;
        if (*at == '"') quoted = !quoted;
    }
    return false;
}

} // namespace

bool names_list_file(const char* files) {
    for (const char* at = files; *at != '\0'; ++at)
        if (*at == '!' && (at == files || blank(at[-1]))) return true;
    return false;
}

std::string list_match_switches(const char* switches, const char* files) {
    std::string result = switches;
    if (names_list_file(files) && !chooses_path_matching(switches)) result += " -p";
    return result;
}
