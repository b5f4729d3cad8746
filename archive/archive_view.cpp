// Two walks per view: the first collects the subdirectories, the second the
// files, so directories come first and both keep archive order.
#include "archive/archive_view.h"

#include "platform/code_page/cp437.h"
#include "platform/files/large_pages.h"
#include "state/text_fields.h"

#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace {

// Printable ASCII is its own glyph in either encoding. Eight bytes a step: a
// byte below 0x20 or above 0x7E sets its top bit in one of the two terms.
bool plain_ascii(std::string_view name) {
    constexpr std::uint64_t ones = 0x0101010101010101u, tops = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, name.data() + i, 8);
        if ((((x - ones * 0x20) & ~x) | (x + ones) | x) & tops) return false;
    }
    for (; i < name.size(); ++i) {
        const auto b = static_cast<unsigned char>(name[i]);
        if (b < 0x20 || b >= 0x7F) return false;
    }
    return true;
}

// The part of a stored name below archive_dir, or false when it lies elsewhere.
inline bool rest_of_name(const std::string& stored, const std::string& archive_dir,
                         std::string_view& rest) {
    const std::size_t n = archive_dir.size();
    if (stored.size() < n || (n != 0 && std::memcmp(stored.data(), archive_dir.data(), n) != 0))
        return false;
    rest = std::string_view(stored).substr(n);
    return true;
}

// Where the first "\\" of a name is, or npos. Eight bytes a step: a name is
// looked at twice a view, and most are a few words long.
std::size_t find_backslash(std::string_view name) {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte is the lowest");
    constexpr std::uint64_t ones = 0x0101010101010101u, tops = 0x8080808080808080u;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, name.data() + i, 8);
        x ^= ones * '\\';
        // The lowest byte that is now 0 sets the lowest top bit.
        const std::uint64_t zeros = (x - ones) & ~x & tops;
        if (zeros != 0) return i + static_cast<std::size_t>(__builtin_ctzll(zeros)) / 8;
    }
    for (; i < name.size(); ++i)
        if (name[i] == '\\') return i;
    return std::string_view::npos;
}

// Made in its place at the end of the list: nothing is copied or moved.
void add_entry(std::vector<archive_entry>& entries, archive_entry::kind_t kind,
               std::string_view name, bool utf8) {
    archive_entry& entry = entries.emplace_back();
    entry.kind = kind;
    entry.name = name;
    entry.utf8_name = utf8;
}

// Volume and chapter labels name no file of the archive.
bool is_label(const current_header& header) {
    return header.file_type == type_volume_label || header.file_type == type_chapter_label;
}

// One walk through each volume in turn; an entry continued from the volume
// before is left out after the first volume.
template <typename on_entry_t>
archive_error walk_volumes(const std::vector<byte_source*>& volumes, on_entry_t&& on_entry) {
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const archive_error error = walk_each_entry(*volumes[i], [&](const current_header& header) {
            if (i > 0 && (header.header_flags & extfile_flag) != 0) return;
            on_entry(header);
        });
        if (error != archive_error::none) return error;
    }
    return archive_error::none;
}

} // namespace

std::string shown_name(std::string_view stored, std::size_t width, bool utf8) {
    if (plain_ascii(stored)) return std::string(stored.substr(0, width));
    if (utf8) return platform::name_for_display(stored).substr(0, width);
    std::string shown(stored.substr(0, width));
    for (char& c : shown) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) c = '?';
    }
    return shown;
}

bool utf8_names(const current_header& header) {
    return header.host_os == host_unix;
}

archive_error build_view(byte_source& source, const std::string& archive_dir,
                         std::vector<archive_entry>& entries) {
    return build_view(std::vector<byte_source*>{&source}, archive_dir, entries);
}

archive_error build_view(const std::vector<byte_source*>& volumes, const std::string& archive_dir,
                         std::vector<archive_entry>& entries) {
    entries.clear();
    if (!archive_dir.empty()) {
        entries.emplace_back().kind = archive_entry::root_entry;
    }

    std::unordered_set<std::string> names_met;
    // arj stores a directory's files one after another: a name under the
    // subdirectory just met needs no lookup.
    std::string last_met;
    bool any_met = false;
    std::size_t files_here = 0; // counted here so that the list grows once

    archive_error error = walk_volumes(volumes, [&](const current_header& header) {
        if (is_label(header)) return;
        std::string_view rest;
        if (!rest_of_name(header.stored_name, archive_dir, rest)) return;
        const std::size_t slash = find_backslash(rest);
        if (slash == std::string_view::npos && header.file_type != type_directory) {
            if (!rest.empty()) ++files_here;
            return;
        }
        // A directory entry names its directory; an empty one has nothing else inside.
        const std::string_view sub = rest.substr(0, slash);
        if (sub.empty()) return;
        if (any_met && sub == last_met) return;
        last_met.assign(sub);
        any_met = true;
        if (names_met.emplace(sub).second)
            add_entry(entries, archive_entry::directory_entry, sub, utf8_names(header));
    });
    names_met = {};
    if (error != archive_error::none) return error;

    entries.reserve(entries.size() + files_here);
    // A list of a million entries would otherwise fill 40 MB a 4 KB fault at a time.
    platform::advise_large_pages(entries.data() + entries.size(),
                                 (entries.capacity() - entries.size()) * sizeof(archive_entry));
    error = walk_volumes(volumes, [&](const current_header& header) {
        if (is_label(header) || header.file_type == type_directory) return;
        std::string_view rest;
        if (!rest_of_name(header.stored_name, archive_dir, rest)) return;
        // A stored name equal to the directory itself names no file in it.
        if (rest.empty() || find_backslash(rest) != std::string_view::npos) return;
        add_entry(entries, archive_entry::file_entry, rest, utf8_names(header));
    });
    return error;
}

std::string entry_text(const archive_entry& entry) {
    std::string text;
    switch (entry.kind) {
    case archive_entry::root_entry:
        text = root_entry_text;
        break;
    case archive_entry::directory_entry:
        text = shown_name(entry.name, directory_name_shown, entry.utf8_name) + directory_marker;
        break;
    case archive_entry::file_entry:
        text = shown_name(entry.name, file_name_shown, entry.utf8_name);
        break;
    }
    // A name of 15 or more characters gets no blank before its mark.
    if (entry.marked) {
        if (text.size() < marked_name_width) text.resize(marked_name_width, ' ');
        text += selection_mark;
    }
    return text;
}

void mark_entry(archive_entry& entry) {
    entry.marked = true;
}

void unmark_entry(archive_entry& entry) {
    entry.marked = false;
}

std::string entered_directory(const std::string& archive_dir, const archive_entry& entry) {
    if (entry.kind == archive_entry::root_entry) return std::string();
    std::string directory = archive_dir;
    directory.append(entry.name.view());
    directory.push_back('\\');
    return directory;
}

std::string archive_path_for_arj(const std::string& archive_dir, const std::string& name) {
    std::string path = archive_dir + name;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}
