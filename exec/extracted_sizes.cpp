// The extracted files against the original sizes stored in the archive.
#include "exec/extracted_sizes.h"

#include "archive/archive_name.h"
#include "archive/byte_source.h"
#include "archive/header_reader.h"
#include "exec/echo_line.h"
#include "platform/console/console.h"
#include "platform/files/files.h"

#include <algorithm>
#include <map>

// Finds extracted files that are shorter than the archive says they should be.
// short_extractions_of opens the archive and passes each header's name and original size through a
// callback to short_extractions, which translates the names with extracted_name and only then
// measures the files on disk. The whole archive is walked before the first comparison, because the
// smallest size for a name is known only at the end. tell_short_files prints such a result.
std::string extracted_name(const std::string& stored_name, extraction_form form) {
    std::string name = stored_name;
    std::replace(name.begin(), name.end(), '\\', '/');
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
    if (form == extraction_form::without_paths) return name.substr(name.rfind('/') + 1);
    // Removing one prefix can uncover another, hence the loop: "/.././a" loses "/", "../" and "./"
    // in turn and ends as "a". Only the front is examined, so "a/../b" stays as it is.
    for (;;) {
        if (name.starts_with("/"))
            name.erase(0, 1);
        else if (name.starts_with("./"))
            name.erase(0, 2);
        else if (name.starts_with("../"))
            name.erase(0, 3);
        else
            return name;
    }
}

namespace {

// A file that cannot be opened counts as 0 bytes, so a missing one is reported as short unless its
// smallest stored size is 0 too.
std::uint64_t file_size(const std::string& path) {
    platform::binary_file file;
    return file.open_read(path) ? file.size() : 0;
}

} // namespace

std::vector<short_file> short_extractions(
    const std::string& directory, const std::vector<std::string>& names, extraction_form form,
    const std::function<void(const std::function<void(const std::string&, std::uint64_t)>&)>&
        entries) {
    // The smallest size of the entries of each name: with "e" two entries of
    // one name in different directories land on the same file.
    std::map<std::string, std::uint64_t> least;
    entries([&](const std::string& stored_name, std::uint64_t size) {
        const std::string name = extracted_name(stored_name, form);
        const auto [at, fresh] = least.emplace(name, size);
        // With entries of 500 and 300 bytes on one name 300 is kept: a file of 300 bytes passes,
        // one of 299 is short.
        if (!fresh) at->second = std::min(at->second, size);
    });
    std::vector<short_file> found;
    for (const std::string& name : names) {
        const auto at = least.find(name);
        if (at == least.end()) continue;
        const std::uint64_t size = file_size(directory + "/" + name);
        if (size < at->second) found.push_back(short_file{name, size, at->second});
    }
    return found;
}

std::vector<short_file> short_extractions_of(const std::string& archive,
                                             const std::string& directory,
                                             const std::vector<std::string>& names,
                                             extraction_form form) {
    std::string path = archive;
    // The size test keeps a lone quote from being taken for both the opening and the closing one.
    if (path.size() > 1 && path.front() == '"' && path.back() == '"')
        path = path.substr(1, path.size() - 2);
    path = archive_file_name(path);
    platform::binary_file file;
    if (platform::directory_exists(path) || !file.open_read(path)) return {};
    file_source source(file);
    // The lambda holds references to source and file, which is fine because it is called only
    // before short_extractions returns.
    return short_extractions(directory, names, form, [&](const auto& on_entry) {
        walk_archive(source,
                     [&](const current_header& h) { on_entry(h.stored_name, h.original_size); });
    });
}

void tell_short_files(const std::vector<short_file>& files) {
    for (const short_file& f : files)
        platform::console_write(echo_text("Not extracted whole: " + f.name + " (" +
                                          std::to_string(f.size) + " of " +
                                          std::to_string(f.stored_size) + " bytes)") +
                                "\n");
}
