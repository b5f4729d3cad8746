// The main header is found as the archive browser finds it; from there every
// piece is walked in place, without copying a byte.
#include "arjsort/archive_layout.h"

#include "archive/byte_source.h"
#include "archive/crc32.h"
#include "archive/header_reader.h"
#include "archive/little_endian.h"
#include "arjsort/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace arjsort {
namespace {

bool crc_matches(const std::uint8_t* bytes, std::size_t n, const std::uint8_t* stored) {
    return ~crc32_update(0xFFFFFFFFu, bytes, n) == u32_at(stored);
}

// One header and its extended headers at p. Sets end past them (at the data),
// or marks the end marker by a basic size of 0.
layout_error read_header_at(const std::uint8_t* data, std::size_t size, std::size_t p,
                            std::uint16_t& basic_size, std::size_t& end, bool check_crc) {
    if (size - p < 4) return layout_error::truncated;
    if (u16_at(data + p) != header_id) return layout_error::bad_header;
    basic_size = u16_at(data + p + 2);
    end = p + 4;
    if (basic_size == 0) return layout_error::none;
    if (basic_size > basic_header_limit) return layout_error::bad_header;
    if (size - end < std::size_t{basic_size} + 4) return layout_error::truncated;
    if (check_crc && !crc_matches(data + end, basic_size, data + end + basic_size))
        return layout_error::header_crc;
    const std::uint8_t fixed = data[end];
    if (fixed < fixed_part_minimum || fixed > basic_size) return layout_error::bad_header;
    end += std::size_t{basic_size} + 4;
    for (;;) {
        if (size - end < 2) return layout_error::truncated;
        const std::uint16_t extended = u16_at(data + end);
        end += 2;
        if (extended == 0) return layout_error::none;
        if (size - end < std::size_t{extended} + 4) return layout_error::truncated;
        if (check_crc && !crc_matches(data + end, extended, data + end + extended))
            return layout_error::header_crc;
        end += std::size_t{extended} + 4;
    }
}

} // namespace

const char* layout_error_message(layout_error error) {
    switch (error) {
    case layout_error::none:
        return "";
    case layout_error::no_archive:
        return "not an ARJ archive";
    case layout_error::bad_header:
        return "bad header (damaged archive)";
    case layout_error::header_crc:
        return "header CRC error (damaged archive)";
    case layout_error::truncated:
        return "unexpected end of file (damaged archive)";
    case layout_error::multi_volume:
        return "multi-volume archive; volumes cannot be sorted";
    case layout_error::secured:
        return "archive has a security envelope, which sorting would break";
    case layout_error::protected_archive:
        return "archive has ARJ-PROTECT recovery data, which sorting would make stale";
    }
    return "";
}

namespace {

constexpr std::size_t walk_ahead = 1024;

// The whole walk, in order; the main header's CRC is always checked, the
// entries' when asked. Given a count, it tells there how many entries are
// found so far, for threads that check them meanwhile.
layout_error walk_layout(const std::uint8_t* data, std::size_t size, archive_layout& layout,
                         bool entry_crcs, std::atomic<std::size_t>* found = nullptr) {
    // The entries keep their room: a caller that knows the count reserves it.
    layout.main_begin = layout.main_end = layout.end_marker = 0;
    layout.entries.clear();
    memory_source source(data, size);
    archive_reader reader(source);
    std::uint64_t start = 0;
    if (!reader.find_archive_start(start) || start >= size) return layout_error::no_archive;
    std::size_t p = static_cast<std::size_t>(start);

    std::uint16_t basic_size = 0;
    std::size_t end = 0;
    layout_error error = read_header_at(data, size, p, basic_size, end, true);
    if (error != layout_error::none) return error;
    if (basic_size == 0) return layout_error::no_archive;
    const std::uint8_t main_flags = data[p + 4 + 4];
    if ((main_flags & volume_flag) != 0) return layout_error::multi_volume;
    if ((main_flags & secured_flag) != 0) return layout_error::secured;
    if ((main_flags & protected_flag) != 0) return layout_error::protected_archive;
    layout.main_begin = p;
    layout.main_end = end;

    for (p = end;;) {
        // Each header's place follows from the one before, so the bytes a few
        // headers on are fetched ahead.
        if (size - p > walk_ahead) __builtin_prefetch(data + p + walk_ahead);
        error = read_header_at(data, size, p, basic_size, end, entry_crcs);
        if (error != layout_error::none) return error;
        if (basic_size == 0) break;
        const std::size_t basic = p + 4;
        if ((data[basic + 4] & (volume_flag | continued_flag)) != 0)
            return layout_error::multi_volume;
        const std::uint32_t data_size = u32_at(data + basic + 12);
        if (size - end < data_size) return layout_error::truncated;
        layout.entries.push_back({p, end + data_size});
        if (found != nullptr && layout.entries.size() % 256 == 0)
            found->store(layout.entries.size(), std::memory_order_release);
        p = end + data_size;
    }
    layout.end_marker = p;
    if (found != nullptr) found->store(layout.entries.size(), std::memory_order_release);
    return layout_error::none;
}

// Entry i's headers checked with their CRCs, and visited when they pass.
bool entry_passes(const std::uint8_t* data, std::size_t size, const entry_piece* pieces,
                  std::size_t i, unsigned part, const entry_visit* visit) {
    std::uint16_t basic_size = 0;
    std::size_t after = 0;
    if (read_header_at(data, size, pieces[i].begin, basic_size, after, true) != layout_error::none)
        return false;
    if (visit != nullptr) (*visit)(part, i, pieces[i]);
    return true;
}

// Entries checked (or, without check, only visited) by the other threads
// while this one walks: each takes the next batch once the walk has found
// it, and the walker joins them after.
bool crcs_match_while_walking(const std::uint8_t* data, std::size_t size, archive_layout& layout,
                              part_workers& workers, const entry_visit* visit, bool check,
                              layout_error& walk_error) {
    constexpr std::size_t batch = 1024;
    // Room for every entry the file can hold, so the list never moves while read.
    layout.entries.reserve(most_entries_in(size));
    const entry_piece* const pieces = layout.entries.data();
    std::atomic<std::size_t> found{0}, next{0};
    std::atomic<bool> walked{false}, bad{false};
    workers.run(workers.parts(), [&](unsigned part, std::size_t, std::size_t) {
        // The walk is the lighter work: once done, its thread checks too.
        if (part == 0) {
            walk_error = walk_layout(data, size, layout, false, &found);
            walked.store(true, std::memory_order_release);
        }
        while (!bad.load(std::memory_order_relaxed)) {
            const std::size_t first = next.fetch_add(batch, std::memory_order_relaxed);
            std::size_t ready = found.load(std::memory_order_acquire);
            while (ready < first + batch && !walked.load(std::memory_order_acquire)) {
                std::this_thread::yield();
                ready = found.load(std::memory_order_acquire);
            }
            ready = std::min(found.load(std::memory_order_acquire), first + batch);
            if (first >= ready) return;
            if (!check) {
                for (std::size_t i = first; i < ready && visit != nullptr; ++i)
                    (*visit)(part, i, pieces[i]);
                continue;
            }
            for (std::size_t i = first; i < ready; ++i)
                if (!entry_passes(data, size, pieces, i, part, visit))
                    bad.store(true, std::memory_order_relaxed);
        }
    });
    return !bad.load();
}

} // namespace

layout_error read_layout(const std::uint8_t* data, std::size_t size, archive_layout& layout,
                         part_workers* workers, const entry_visit* visit) {
    if (workers == nullptr || workers->parts() <= 1) {
        const layout_error error = walk_layout(data, size, layout, true);
        if (error == layout_error::none && visit != nullptr)
            for (std::size_t i = 0; i < layout.entries.size(); ++i)
                (*visit)(0, i, layout.entries[i]);
        return error;
    }
    // The walk follows the sizes alone while the other threads check the CRCs
    // of the headers it has found. Anything wrong: the walk in order names it.
    // An archive too large to reserve room for all it may hold is walked first.
    layout_error walk_error = layout_error::none;
    if (most_entries_in(size) <= reserved_ahead_limit) {
        if (!crcs_match_while_walking(data, size, layout, *workers, visit, true, walk_error) ||
            walk_error != layout_error::none)
            return walk_layout(data, size, layout, true);
        return layout_error::none;
    }
    if (walk_layout(data, size, layout, false) != layout_error::none)
        return walk_layout(data, size, layout, true);
    std::atomic<bool> bad{false};
    workers->run(layout.entries.size(), [&](unsigned part, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end && !bad.load(std::memory_order_relaxed); ++i)
            if (!entry_passes(data, size, layout.entries.data(), i, part, visit))
                bad.store(true, std::memory_order_relaxed);
    });
    return bad.load() ? walk_layout(data, size, layout, true) : layout_error::none;
}

layout_error read_layout_leaving_crcs(const std::uint8_t* data, std::size_t size,
                                      archive_layout& layout, part_workers* workers,
                                      const entry_visit* visit, bool& crcs_left) {
    crcs_left = false;
    if (workers == nullptr || workers->parts() <= 1 || most_entries_in(size) > reserved_ahead_limit)
        return read_layout(data, size, layout, workers, visit);
    // The walk checks every header's structure as it goes; anything wrong,
    // and the walk in order with the CRCs names it, as read_layout does.
    layout_error walk_error = layout_error::none;
    crcs_match_while_walking(data, size, layout, *workers, visit, false, walk_error);
    if (walk_error != layout_error::none) return walk_layout(data, size, layout, true);
    crcs_left = true;
    return layout_error::none;
}

bool entry_crcs_match(const std::uint8_t* data, std::size_t size, const archive_layout& layout,
                      std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        if (!entry_passes(data, size, layout.entries.data(), i, 0, nullptr)) return false;
    return true;
}

} // namespace arjsort
