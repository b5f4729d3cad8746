// Each entry's key is cut to one 64-bit lead (the first 8 characters of a
// text, a whole number), complemented for reverse order, and the leads are
// radix sorted; only entries with equal leads are compared by the whole key.
#include "arjsort/entry_order.h"

#include "archive/little_endian.h"
#include "arjsort/parallel_parts.h"
#include "arjsort/sort_keys.h"

#include <algorithm>
#include <array>

namespace arjsort {
namespace {

using digit_counts = std::array<std::size_t, 8 * 256>;

// Least significant byte first, so stable: equal leads keep the order of
// their indexes. Bytes the same in every lead are skipped.
void radix_sort(ranked_list& ranks, ranked_list& spare, digit_counts& counts) {
    const std::size_t n = ranks.size();
    for (unsigned d = 0; d < 8 && n > 0; ++d) {
        std::size_t* count = counts.data() + d * 256;
        if (count[(ranks[0].lead >> (8 * d)) & 0xFF] == n) continue;
        std::size_t sum = 0;
        for (unsigned b = 0; b < 256; ++b) {
            const std::size_t c = count[b];
            count[b] = sum;
            sum += c;
        }
        for (const ranked_entry& r : ranks)
            spare[count[(r.lead >> (8 * d)) & 0xFF]++] = r;
        ranks.swap(spare);
    }
}

} // namespace

lead_table::lead_table(const std::uint8_t* data, sort_key key, bool reverse,
                       std::size_t most_entries, unsigned parts)
    // Reversed, the leads are complemented, so one ascending sort serves both.
    : data_(data), key_(key), reverse_(reverse), flip_(reverse ? ~std::uint64_t{0} : 0),
      ranks_(most_entries), spare_(most_entries), counts_(parts == 0 ? 1 : parts) {
    for (digit_counts& c : counts_)
        c.fill(0);
}

void lead_table::add(unsigned part, std::size_t index, const entry_piece& piece) {
    const std::size_t basic = piece.begin + 4;
    const std::uint64_t lead = lead_of(key_, data_ + basic, u16_at(data_ + basic - 2)) ^ flip_;
    ranks_[index] = {lead, static_cast<std::uint32_t>(index)};
    spare_[index] = {}; // its page first touched here too, by this thread
    digit_counts& counts = counts_[part];
    for (unsigned d = 0; d < 8; ++d)
        ++counts[d * 256 + ((lead >> (8 * d)) & 0xFF)];
}

entry_order lead_table::sorted(const archive_layout& layout) {
    const std::size_t n = layout.entries.size();
    ranks_.resize(n);
    spare_.resize(n);
    const auto keys_at = [&](std::size_t i) {
        const std::size_t basic = layout.entries[i].begin + 4;
        return keys_of(data_ + basic, u16_at(data_ + basic - 2));
    };
    digit_counts counts{};
    for (const digit_counts& c : counts_)
        for (std::size_t b = 0; b < counts.size(); ++b)
            counts[b] += c[b];
    ranked_list& ranks = ranks_;
    ranked_list& spare = spare_;
    radix_sort(ranks, spare, counts);
    if (!lead_is_whole(key_)) {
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
                return reverse_ ? key_less(key_, run_keys[b], run_keys[a])
                                : key_less(key_, run_keys[a], run_keys[b]);
            });
            for (std::size_t j = 0; j < at.size(); ++j)
                spare[j].index = ranks[begin + at[j]].index;
            for (std::size_t j = 0; j < at.size(); ++j)
                ranks[begin + j].index = spare[j].index;
        }
    }
    return entry_order(std::move(ranks));
}

std::uint8_t* lead_table::spare_room(std::size_t bytes) {
    if (spare_.capacity() < (bytes + sizeof(ranked_entry) - 1) / sizeof(ranked_entry))
        return nullptr;
    spare_.resize(spare_.capacity()); // left unset: nothing is written
    return reinterpret_cast<std::uint8_t*>(spare_.data());
}

entry_order sorted_order(const std::uint8_t* data, const archive_layout& layout, sort_key key,
                         bool reverse, part_workers* workers) {
    const std::size_t n = layout.entries.size();
    lead_table leads(data, key, reverse, n, workers != nullptr ? workers->parts() : 1);
    in_parts(workers, n, [&](unsigned part, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            leads.add(part, i, layout.entries[i]);
    });
    return leads.sorted(layout);
}

} // namespace arjsort
