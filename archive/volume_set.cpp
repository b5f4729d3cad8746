// Each volume's headers are walked once; the data is never read.
#include "archive/volume_set.h"

#include "archive/archive_name.h"
#include "archive/byte_source.h"
#include "archive/header_reader.h"
#include "platform/files/files.h"

#include <cstdio>

namespace {

// arj numbers volumes up to 999 ("set.a999" would follow "set.a99").
constexpr int volume_limit = 999;

// True when the volume at path says that another volume follows it: the main
// header's flag, or else its last entry going on (read only without the flag).
bool goes_on(const std::string& path) {
    platform::binary_file file;
    if (platform::directory_exists(path) || !file.open_read(path)) return false;
    file_source source(file);
    archive_reader reader(source);
    std::uint64_t start = 0;
    if (!reader.find_archive_start(start) || reader.read_header() != 1) return false;
    if ((reader.header().header_flags & volume_flag) != 0) return true;
    bool last_goes_on = false;
    for (;;) {
        const int got = reader.read_header();
        if (got != 1) break;
        last_goes_on = (reader.header().header_flags & volume_flag) != 0;
        reader.skip_data();
    }
    return last_goes_on;
}

} // namespace

bool volume_follows(const std::string& path) {
    platform::binary_file file;
    if (platform::directory_exists(path) || !file.open_read(path)) return false;
    file_source source(file);
    archive_reader reader(source);
    std::uint64_t start = 0;
    return reader.find_archive_start(start) && reader.read_header() == 1 &&
           (reader.header().header_flags & volume_flag) != 0;
}

bool archive_is_volume(const std::string& archive) {
    return volume_follows(archive_file_name(archive));
}

std::string volume_name(const std::string& first, int number) {
    const std::size_t slash = first.rfind('/');
    const std::size_t dot = first.rfind('.');
    const bool has_extension = dot != std::string::npos &&
                               (slash == std::string::npos || dot > slash) &&
                               dot + 1 < first.size();
    const std::string stem = has_extension ? first.substr(0, dot) : first;
    const char letter = has_extension ? first[dot + 1] : 'a';
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return stem + "." + letter + digits;
}

volume_set find_volume_set(const std::string& first) {
    volume_set set;
    set.volumes.push_back(first);
    for (int number = 1; number <= volume_limit && goes_on(set.volumes.back()); ++number) {
        const std::string next = volume_name(first, number);
        if (!platform::file_exists(next) || platform::directory_exists(next)) {
            set.missing = next;
            break;
        }
        set.volumes.push_back(next);
    }
    return set;
}
