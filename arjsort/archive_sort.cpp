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
    new_layout.entries.reserve(order.size());
    if (read_layout(new_file.data(), new_file.size(), new_layout) != layout_error::none)
        return false;
    if (new_layout.entries.size() != order.size()) return false;
    const std::uint8_t* o = old_file.data();
    const std::uint8_t* n = new_file.data();
    if (new_layout.main_begin != old_layout.main_begin ||
        !same_bytes(o, 0, old_layout.main_end, n, 0, new_layout.main_end))
        return false;
    // The old entries are read in the new order, scattered: fetch ahead.
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + 2 * ahead < order.size())
            __builtin_prefetch(&old_layout.entries[order[i + 2 * ahead]]);
        if (i + ahead < order.size())
            __builtin_prefetch(o + old_layout.entries[order[i + ahead]].begin);
        const entry_piece& was = old_layout.entries[order[i]];
        const entry_piece& now = new_layout.entries[i];
        if (!same_bytes(o, was.begin, was.end, n, now.begin, now.end)) return false;
    }
    return same_bytes(o, old_layout.end_marker, old_file.size(), n, new_layout.end_marker,
                      new_file.size());
}

struct ranked {
    std::uint64_t lead;
    std::size_t index;
};

// A least significant byte first radix sort on the leads: stable, so equal
// leads keep the order of their indexes. Bytes the same in every lead are skipped.
void radix_sort(std::vector<ranked>& ranks, std::vector<ranked>& spare) {
    const std::size_t n = ranks.size();
    std::vector<std::size_t> counts(8 * 256, 0);
    for (const ranked& r : ranks)
        for (unsigned d = 0; d < 8; ++d)
            ++counts[d * 256 + ((r.lead >> (8 * d)) & 0xFF)];
    for (unsigned d = 0; d < 8; ++d) {
        std::size_t* count = counts.data() + d * 256;
        if (count[(ranks.empty() ? 0 : ranks[0].lead >> (8 * d)) & 0xFF] == n) continue;
        std::size_t sum = 0;
        for (unsigned b = 0; b < 256; ++b) {
            const std::size_t c = count[b];
            count[b] = sum;
            sum += c;
        }
        for (const ranked& r : ranks)
            spare[count[(r.lead >> (8 * d)) & 0xFF]++] = r;
        ranks.swap(spare);
    }
}

} // namespace

std::vector<std::size_t> sorted_order(const std::uint8_t* data, const archive_layout& layout,
                                      sort_key key, bool reverse) {
    const std::size_t n = layout.entries.size();
    const auto keys_at = [&](std::size_t i) {
        const entry_piece& e = layout.entries[i];
        return keys_of(data + e.basic, e.basic_size);
    };
    // Reversed, the leads are complemented, so one ascending sort serves both.
    const std::uint64_t flip = reverse ? ~std::uint64_t{0} : 0;
    std::vector<ranked> ranks(n), spare(n);
    for (std::size_t i = 0; i < n; ++i)
        ranks[i] = {key_lead(key, keys_at(i)) ^ flip, i};
    radix_sort(ranks, spare);
    if (!lead_is_whole(key)) {
        // Equal leads: their entries sorted by the whole key, ties in their old order.
        std::vector<entry_keys> run_keys;
        std::vector<std::size_t> at;
        for (std::size_t begin = 0, end = 0; begin < n; begin = end) {
            end = begin + 1;
            while (end < n && ranks[end].lead == ranks[begin].lead)
                ++end;
            if (end - begin < 2) continue;
            run_keys.clear();
            at.clear();
            for (std::size_t j = begin; j < end; ++j) {
                run_keys.push_back(keys_at(ranks[j].index));
                at.push_back(j - begin);
            }
            std::stable_sort(at.begin(), at.end(), [&](std::size_t a, std::size_t b) {
                return reverse ? key_less(key, run_keys[b], run_keys[a])
                               : key_less(key, run_keys[a], run_keys[b]);
            });
            for (std::size_t j = 0; j < at.size(); ++j)
                spare[j].index = ranks[begin + at[j]].index;
            for (std::size_t j = 0; j < at.size(); ++j)
                ranks[begin + j].index = spare[j].index;
        }
    }
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = ranks[i].index;
    return order;
}

sort_outcome sort_archive_file(const sort_request& request) {
    const std::string& name = request.archive;
    platform::mapped_file old_file;
    if (!old_file.open(name)) return {exit_failed, system_error(name, old_file.error())};
    archive_layout layout;
    // Room for as many entries as the file could hold (an entry is 40 bytes at
    // least): reserved pages cost nothing until used, growing would copy.
    layout.entries.reserve(std::min<std::size_t>(old_file.size() / 40, std::size_t{1} << 20));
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
    // Entries that stay neighbours go as one piece; the scattered old entries
    // mostly miss the cache, so they are fetched ahead.
    const std::uint8_t* data = old_file.data();
    std::size_t run_begin = 0, run_end = layout.main_end;
    const auto add = [&](std::size_t begin, std::size_t end) {
        if (begin != run_end) {
            out.write(data + run_begin, run_end - run_begin);
            run_begin = begin;
        }
        run_end = end;
    };
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + 2 * ahead < order.size()) __builtin_prefetch(&layout.entries[order[i + 2 * ahead]]);
        if (i + ahead < order.size())
            __builtin_prefetch(data + layout.entries[order[i + ahead]].begin);
        add(layout.entries[order[i]].begin, layout.entries[order[i]].end);
    }
    add(layout.end_marker, old_file.size());
    out.write(data + run_begin, run_end - run_begin);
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
