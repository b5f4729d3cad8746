// List files: " -p" for every command whose file list names one, their
// lines read as arj reads them, and the list of exact names written.
#include "exec/list_match.h"

#include "exec/work_dir.h"
#include "platform/files/files.h"
#include "select/selection_list.h"
#include "state/temp_names.h"

#include <cstring>

namespace {

// Enough for any list the browsers write; a longer one is judged by its head.
constexpr std::size_t list_limit = 4u << 20;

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

std::vector<std::string> list_file_lines(const std::string& path) {
    std::vector<std::string> lines;
    std::string text;
    if (!platform::read_whole_file(path, text, list_limit)) return lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string exact_names_list(const std::vector<std::string>& names) {
    const std::string list = update_list_path();
    if (platform::file_exists(list)) platform::delete_file(list);
    if (platform::file_exists(list)) return std::string();
    for (const std::string& name : names)
        if (!platform::append_line(list, arj_literal_path(name))) return std::string();
    // Appended: optimised GCC 12 sees a false overlap in "!" + a string.
    std::string word = "!";
    word += tail_word(list);
    return word;
}
