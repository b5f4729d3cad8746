// One linear walk of the headers: a name is looked at once, and only the few
// that climb out are copied.
#include "archive/unsafe_entries.h"

bool climbs_out(std::string_view name) {
    if (name.empty()) return false;
    if (name[0] == '/' || name[0] == '\\') return true;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("/\\", begin);
        if (name.substr(begin, end - begin) == "..") return true;
        if (end == std::string_view::npos) return false;
        begin = end + 1;
    }
}

unsafe_entries find_unsafe_entries(byte_source& source) {
    unsafe_entries found;
    found.error = walk_archive(source, [&](const current_header& h) {
        if (climbs_out(h.stored_name)) found.names.push_back(h.stored_name);
    });
    return found;
}
