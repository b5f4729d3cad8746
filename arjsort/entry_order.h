// The new order of an archive's entries: order[i] is the old index of the
// entry that goes to place i.
#pragma once
#include "arjsort/archive_layout.h"
#include "arjsort/sort_options.h"
#include "arjsort/unset_allocator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace arjsort {

// An entry's place in the sort: its key's lead and its old index. Packed to
// 12 bytes, as the lists of a large archive are the most memory a sort takes.
#pragma pack(push, 4)
struct ranked_entry {
    std::uint64_t lead;
    std::uint32_t index;
};
#pragma pack(pop)

using ranked_list = std::vector<ranked_entry, unset_allocator<ranked_entry>>;

// The new order: the entry at old index order[i] goes to place i.
class entry_order {
  public:
    static constexpr std::size_t most_entries = 0xFFFFFFFFu;

    entry_order() = default;
    explicit entry_order(ranked_list ranks) : ranks_(std::move(ranks)) {}
    std::size_t size() const { return ranks_.size(); }
    std::size_t operator[](std::size_t i) const { return ranks_[i].index; }

  private:
    ranked_list ranks_;
};

// The sort in two steps, so that the leads can be made while the archive is
// still being walked: each entry is added once, from whichever thread, each
// thread with a part number of its own below parts; then all are sorted.
class lead_table {
  public:
    lead_table(const std::uint8_t* data, sort_key key, bool reverse, std::size_t most_entries,
               unsigned parts);
    void add(unsigned part, std::size_t index, const entry_piece& piece);
    // The entries of the layout, every one of them added.
    entry_order sorted(const archive_layout& layout);
    // Once sorted: the spare list's memory, free again and already in use by
    // the process, as bytes of other work; nullptr when it holds fewer.
    std::uint8_t* spare_room(std::size_t bytes);

  private:
    const std::uint8_t* data_;
    sort_key key_;
    bool reverse_;
    std::uint64_t flip_;
    ranked_list ranks_, spare_;
    std::vector<std::array<std::size_t, 8 * 256>> counts_; // each lead byte's values, per part
};

class part_workers;

// A stable sort: ties keep their old order (also in reverse order). Given
// workers, the keys are read in parts. At most most_entries entries.
entry_order sorted_order(const std::uint8_t* data, const archive_layout& layout, sort_key key,
                         bool reverse, part_workers* workers = nullptr);

} // namespace arjsort
