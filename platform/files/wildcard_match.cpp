// DOS wildcards on native names: ASCII letters match in either case, "?" is
// one byte, "*" any run of bytes (dots included). A pattern ending in ".*"
// also matches the name without a dot, as on DOS, so "*.*" matches every name.
#include "platform/files/files.h"

namespace platform {
namespace {

unsigned char fold(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

bool match_from(const std::string& pattern, std::size_t p_end, const std::string& name) {
    std::size_t p = 0, n = 0;
    std::size_t star = std::string::npos, star_n = 0;
    while (n < name.size()) {
        if (p < p_end && pattern[p] == '*') {
            star = p++;
            star_n = n;
        } else if (p < p_end &&
                   (pattern[p] == '?' || fold(static_cast<unsigned char>(pattern[p])) ==
                                             fold(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    while (p < p_end && pattern[p] == '*')
        ++p;
    return p == p_end;
}

// "*" and a plain tail ("*.ARJ"): the name's end is the tail, compared once
// instead of tried at every place the star could stop.
bool tail_match(const std::string& pattern, const std::string& name) {
    const std::size_t tail = pattern.size() - 1;
    if (name.size() < tail) return false;
    const std::size_t from = name.size() - tail;
    for (std::size_t i = 0; i < tail; ++i)
        if (fold(static_cast<unsigned char>(pattern[1 + i])) !=
            fold(static_cast<unsigned char>(name[from + i])))
            return false;
    return true;
}

} // namespace

bool wildcard_match(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*") return true; // the common case, asked once per name of a listing
    if (!pattern.empty() && pattern[0] == '*' &&
        pattern.find_first_of("*?", 1) == std::string::npos)
        return tail_match(pattern, name);
    if (match_from(pattern, pattern.size(), name)) return true;
    const std::size_t n = pattern.size();
    if (n >= 2 && pattern[n - 2] == '.' && pattern[n - 1] == '*' &&
        name.find('.') == std::string::npos)
        return match_from(pattern, n - 2, name);
    return false;
}

} // namespace platform
