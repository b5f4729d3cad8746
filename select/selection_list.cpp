// The selection list files: one chosen name per line, LF line ends, "/"
// between directories, only ever appended to.
#include "select/selection_list.h"

#include "platform/files/files.h"
#include "state/temp_names.h"
#include "ui/fatal_error.h"

// Turns a chosen entry into one line of the list file its mode selects. append_selection checks
// the name with arj_can_take, joins it to the directory and puts the name part through
// arj_literal_name. Wildcard characters in the directory part stay untouched.
std::string selection_list_file(int mode) {
    if (mode == browse_add) return add_list_path();
    if (mode == browse_exclude) return exclude_list_path();
    return extract_list_path();
}

std::string arj_literal_name(const std::string& name) {
    std::string literal;
    literal.reserve(name.size());
    for (const char c : name) {
        // The name a*[1] becomes a[*][[]1]; the "]" needs no class once the "[" before it has one.
        if (c == '*' || c == '?' || c == '[') {
            literal += '[';
            literal += c;
            literal += ']';
        } else {
            literal += c;
        }
    }
    return literal;
}

std::string arj_literal_path(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t last = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, last) + arj_literal_name(path.substr(last));
}

bool arj_plain_word(const std::string& name) {
    return name.find('"') == std::string::npos && (name.empty() || name[0] != '-');
}

bool arj_can_take(const std::string& directory, const std::string& name) {
    constexpr const char* misread = "\\\r\n";
    return directory.find_first_of(misread) == std::string::npos &&
           name.find_first_of(misread) == std::string::npos;
}

std::string name_left_out_message(const char* system, const std::string& name) {
    return message_naming(std::string(system) + ": Left out, ARJ cannot take: ", name);
}

bool append_selection(const std::string& directory, const std::string& name, int mode) {
    // Checked here too, since a line end in the name would append two lines.
    if (!arj_can_take(directory, name)) return false;
    std::string line = directory;
    // Directory "/" gives "/name", and an empty one the bare name.
    if (!line.empty() && line.back() != '/') line += '/';
    line += arj_literal_name(name);
    return platform::append_line(selection_list_file(mode), line);
}
