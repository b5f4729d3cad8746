/*
 * Tells from the main header's flags whether an archive, given as bytes or by name, is a volume; a
 * failed read counts as no.
 */
#include "archive/volume_flag.h"

#include "archive/header_reader.h"
#include "platform/files/files.h"

bool is_volume(byte_source& source) {
    archive_reader reader(source);
    std::uint64_t start = 0;
    if (!reader.find_archive_start(start) || reader.read_header() != 1) return false;
    return (reader.header().header_flags & volume_flag) != 0;
}

bool archive_is_volume(const std::string& archive) {
    std::string name = archive;
    const std::size_t slash = name.rfind('/');
    // The search starts after the last slash, so "sets.d/a" still becomes "sets.d/a.arj".
    if (name.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
        name += ".arj";
    platform::binary_file file;
    if (platform::directory_exists(name) || !file.open_read(name)) return false;
    file_source source(file);
    return is_volume(source);
}
