// The new archive is the old one's bytes before the first entry, the entries
// in their new order, each copied whole and unchanged, and the old bytes
// from the end marker on. Nothing but the order changes.
#include "arjsort/archive_sort.h"

#include "arjsort/sort_keys.h"
#include "platform/mapped_file.h"
#include "platform/replacement_file.h"

#include <algorithm>
#include <cstring>

namespace arjsort {
namespace {

std::string system_error(const std::string& what, int error_number) {
    return what + ": " + std::strerror(error_number);
}

bool same_bytes(const std::uint8_t* a, std::size_t a_begin, std::size_t a_end,
                const std::uint8_t* b, std::size_t b_begin, std::size_t b_end) {
    return a_end - a_begin == b_end - b_begin &&
           std::memcmp(a + a_begin, b + b_begin, a_end - a_begin) == 0;
}

// The new file read back: every header again with its CRC, the same pieces
// around the entries, and entry i the bytes of old entry order[i].
bool written_matches(const platform::mapped_file& old_file, const archive_layout& old_layout,
                     const std::vector<std::size_t>& order, const platform::mapped_file& new_file) {
    if (new_file.size() != old_file.size()) return false;
    archive_layout new_layout;
    if (read_layout(new_file.data(), new_file.size(), new_layout) != layout_error::none)
        return false;
    if (new_layout.entries.size() != order.size()) return false;
    const std::uint8_t* o = old_file.data();
    const std::uint8_t* n = new_file.data();
    if (new_layout.main_begin != old_layout.main_begin ||
        !same_bytes(o, 0, old_layout.main_end, n, 0, new_layout.main_end))
        return false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const entry_piece& was = old_layout.entries[order[i]];
        const entry_piece& now = new_layout.entries[i];
        if (!same_bytes(o, was.begin, was.end, n, now.begin, now.end)) return false;
    }
    return same_bytes(o, old_layout.end_marker, old_file.size(), n, new_layout.end_marker,
                      new_file.size());
}

} // namespace

std::vector<std::size_t> sorted_order(const std::uint8_t* data, const archive_layout& layout,
                                      sort_key key, bool reverse) {
    std::vector<entry_keys> keys;
    keys.reserve(layout.entries.size());
    for (const entry_piece& e : layout.entries)
        keys.push_back(keys_of(data + e.basic, e.basic_size));
    // The leads sit beside the indexes, so the sort mostly stays in one array.
    struct ranked {
        std::uint64_t lead;
        std::size_t index;
    };
    std::vector<ranked> ranks(keys.size());
    for (std::size_t i = 0; i < ranks.size(); ++i)
        ranks[i] = {key_lead(key, keys[i]), i};
    const bool whole = lead_is_whole(key);
    const auto less = [&](const ranked& a, const ranked& b) {
        if (a.lead != b.lead) return a.lead < b.lead;
        return !whole && key_less(key, keys[a.index], keys[b.index]);
    };
    std::stable_sort(ranks.begin(), ranks.end(), [&](const ranked& a, const ranked& b) {
        return reverse ? less(b, a) : less(a, b);
    });
    std::vector<std::size_t> order(ranks.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = ranks[i].index;
    return order;
}

sort_outcome sort_archive_file(const sort_request& request) {
    const std::string& name = request.archive;
    platform::mapped_file old_file;
    if (!old_file.open(name)) return {exit_failed, system_error(name, old_file.error())};
    archive_layout layout;
    const layout_error error = read_layout(old_file.data(), old_file.size(), layout);
    if (error != layout_error::none)
        return {exit_refused, name + ": " + layout_error_message(error) + "; left unchanged"};

    const std::vector<std::size_t> order =
        sorted_order(old_file.data(), layout, request.key, request.reverse);
    const std::string done = name + ": " + std::to_string(order.size()) + " entries sorted by " +
                             sort_key_name(request.key) + (request.reverse ? ", reversed" : "");
    bool unchanged = true;
    for (std::size_t i = 0; i < order.size() && unchanged; ++i)
        unchanged = order[i] == i;
    if (unchanged) return {exit_sorted, done + " (already in that order)"};

    platform::replacement_file out;
    if (!out.create(name)) return {exit_failed, system_error(name + ": new file", out.error())};
    const std::uint8_t* data = old_file.data();
    out.write(data, layout.main_end);
    for (const std::size_t i : order) {
        const entry_piece& e = layout.entries[i];
        out.write(data + e.begin, e.end - e.begin);
    }
    out.write(data + layout.end_marker, old_file.size() - layout.end_marker);
    if (!out.finish())
        return {exit_failed, system_error(name + ": writing the new file", out.error())};

    platform::mapped_file written;
    if (!written.open(out.temp_path()))
        return {exit_failed, system_error(name + ": reading the new file back", written.error())};
    if (!written_matches(old_file, layout, order, written))
        return {exit_failed, name + ": the new file read back differs; left unchanged"};
    written.close();
    if (!out.commit())
        return {exit_failed, system_error(name + ": renaming the new file", out.error())};
    return {exit_sorted, done};
}

} // namespace arjsort
