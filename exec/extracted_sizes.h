// Files that arj extracted whole: on a full disk arj can leave a file short,
// even empty, and still say OK. Each file in the work directory is compared
// with the original size the archive's headers give for it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Where arj put an entry: "e" drops the paths, "x" keeps them (without a
// leading "/" or "../").
enum class extraction_form { without_paths, with_paths };

struct short_file {
    std::string name; // as in the work directory
    std::uint64_t size = 0;
    std::uint64_t stored_size = 0;
};

// The stored name ("\" between directories) as the file arj writes for it.
std::string extracted_name(const std::string& stored_name, extraction_form form);

// Of the names (paths inside directory), those shorter than every entry arj
// could have extracted to that name. A name no entry maps to is not judged.
// entries gives each entry's stored name and original size to on_entry.
std::vector<short_file> short_extractions(
    const std::string& directory, const std::vector<std::string>& names, extraction_form form,
    const std::function<void(const std::function<void(const std::string&, std::uint64_t)>&)>&
        entries);

// The same for an archive on disk (as arj finds it: ".arj" added to a name
// without an extension); nothing is judged when it cannot be read.
std::vector<short_file> short_extractions_of(const std::string& archive,
                                             const std::string& directory,
                                             const std::vector<std::string>& names,
                                             extraction_form form);

// Tells each short file on the child screen, one line each.
void tell_short_files(const std::vector<short_file>& files);
