// Where arj 3.10 on Linux writes an entry, as observed: "x" strips a leading
// run of "/", "./" and "../" and follows the rest; "x -jf" strips only the
// leading "/" (and not even that without a target directory); "e" keeps the
// last part, which for an archive of a host other than Unix is cut where the
// header's file position says, and then places it as "x -jf" does. The name
// is then followed part by part: ".." above the target is outside it.
#include "archive/unsafe_entries.h"

namespace {

// True when following the parts ever climbs above where they start.
bool climbs_above(std::string_view path) {
    long depth = 0;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = path.find('/', begin);
        const std::string_view part = path.substr(begin, end - begin);
        if (part == "..") {
            if (--depth < 0) return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        if (end == std::string_view::npos) return false;
        begin = end + 1;
    }
}

std::string_view without_leading_slashes(std::string_view path) {
    const std::size_t first = path.find_first_not_of('/');
    return first == std::string_view::npos ? std::string_view() : path.substr(first);
}

// The leading parts that are empty, "." or "..", as "x" drops them.
std::string_view without_leading_climbs(std::string_view path) {
    for (;;) {
        const std::size_t end = path.find('/');
        const std::string_view part = path.substr(0, end);
        if (part != "" && part != "." && part != "..") return path;
        if (end == std::string_view::npos) return std::string_view();
        path.remove_prefix(end + 1);
    }
}

bool found_path_outside(std::string_view path, bool with_target) {
    if (!path.empty() && path[0] == '/') {
        if (!with_target) return true;
        path = without_leading_slashes(path);
    }
    return climbs_above(path);
}

bool recomputes_last_part(std::uint8_t host) {
    return host == host_unix || host == host_next;
}

} // namespace

bool lands_outside(const entry_place& entry, extract_form form, bool with_target) {
    const std::string_view name = entry.raw_name;
    switch (form) {
    case extract_form::full_paths:
        return climbs_above(without_leading_climbs(name));
    case extract_form::found_paths:
        return found_path_outside(name, with_target);
    case extract_form::drop_paths:
        if (recomputes_last_part(entry.host_os)) {
            const std::size_t slash = name.rfind('/');
            return found_path_outside(
                slash == std::string_view::npos ? name : name.substr(slash + 1), with_target);
        }
        // A position past the name makes arj read beyond it: no telling where that goes.
        if (entry.file_position > name.size()) return true;
        return found_path_outside(name.substr(entry.file_position), with_target);
    }
    return true;
}

unsafe_entries find_unsafe_entries(byte_source& source, extract_form form, bool with_target) {
    unsafe_entries found;
    archive_reader reader(source);
    std::uint64_t start = 0;
    if (!reader.find_archive_start(start)) {
        found.error = reader.error();
        return found;
    }
    int got = reader.read_header();
    if (got <= 0) {
        found.error = got < 0 ? reader.error() : archive_error::bad_archive_header;
        return found;
    }
    const bool main_goes_on = (reader.header().header_flags & volume_flag) != 0;
    bool last_goes_on = false;
    while ((got = reader.read_header()) == 1) {
        const current_header& h = reader.header();
        if (lands_outside({h.raw_name, h.host_os, h.file_position}, form, with_target))
            found.names.push_back(h.stored_name);
        last_goes_on = (h.header_flags & volume_flag) != 0;
        reader.skip_data();
    }
    if (got < 0) found.error = reader.error();
    found.goes_on = main_goes_on || last_goes_on;
    return found;
}
