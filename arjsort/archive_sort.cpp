// The new archive is the old one's bytes before the first entry, the entries
// in their new order, each copied whole and unchanged, and the old bytes
// from the end marker on. Nothing but the order changes.
#include "arjsort/archive_sort.h"

#include "arjsort/parallel_parts.h"
#include "platform/sort_files/mapped_file.h"
#include "platform/sort_files/replacement_file.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

namespace arjsort {
namespace {

std::string system_error(const std::string& what, int error_number) {
    return what + ": " + std::strerror(error_number);
}

// Small enough to stay in the cache, large enough that the writers side by
// side seldom wait for each other; a full one is written at once.
constexpr std::size_t chunk_bytes = 256 * 1024;
// Every so much written goes on to the disk while the rest is gathered, so
// the sync before the rename finds little left to wait for.
constexpr std::uint64_t writeback_bytes = 1024 * 1024;

// One stretch of the new order, [begin, end), and where it starts in the new file.
struct stretch {
    std::size_t begin = 0, end = 0;
    std::uint64_t at = 0, bytes = 0;
};

struct sort_job {
    const std::uint8_t* data;
    const archive_layout& layout;
    const entry_order& order;
    const platform::replacement_file& out;

    const entry_piece& piece(std::size_t i) const { return layout.entries[order[i]]; }

    // Gathered through a buffer, neighbours in one piece; each full buffer is
    // written at its place, read back at once into a second buffer while both
    // are in the cache, and compared. The old bytes of every entry copied had
    // their header CRCs checked, so the new headers' CRCs hold as well.
    int write_stretch(const stretch& s, std::uint8_t* buffer, std::uint8_t* back,
                      bool& same) const {
        std::uint64_t buffer_at = s.at, unsent = s.at;
        std::size_t used = 0;
        const auto send = [&]() {
            if (const int error = out.write_at(buffer_at, buffer, used)) return error;
            if (const int error = out.read_at(buffer_at, back, used)) return error;
            same = same && std::memcmp(buffer, back, used) == 0;
            buffer_at += used;
            used = 0;
            if (buffer_at - unsent >= writeback_bytes) {
                out.start_writeback(unsent, buffer_at - unsent);
                unsent = buffer_at;
            }
            return 0;
        };
        // The scattered old entries mostly miss the cache, so each one's first
        // lines (a small entry whole) are fetched ahead. In the loop itself: a
        // function holding only the prefetches counts as free of effects, and
        // its calls are dropped.
        constexpr std::size_t ahead = 8;
        for (std::size_t i = s.begin; i < s.end; ++i) {
            if (i + 2 * ahead < s.end) __builtin_prefetch(&piece(i + 2 * ahead));
            if (i + ahead < s.end) {
                const entry_piece& e = piece(i + ahead);
                const std::size_t first = e.begin & ~std::size_t{63};
                for (std::size_t at = first; at < e.end && at < first + 256; at += 64)
                    __builtin_prefetch(data + at);
            }
            for (std::size_t from = piece(i).begin, to = piece(i).end; from < to;) {
                const std::size_t n = std::min(to - from, chunk_bytes - used);
                std::memcpy(buffer + used, data + from, n);
                used += n;
                from += n;
                if (used == chunk_bytes)
                    if (const int error = send()) return error;
            }
        }
        if (const int error = used > 0 ? send() : 0) return error;
        // Exactly its own bytes: no stretch reaches into the next one's.
        same = same && buffer_at == s.at + s.bytes;
        out.start_writeback(unsent, buffer_at - unsent);
        return 0;
    }
};

// The new order cut into one stretch for each part, laid end to end after
// the main header.
std::vector<stretch> stretches_of(const sort_job& job, part_workers* workers) {
    std::vector<stretch> stretches(workers->parts());
    workers->run(job.order.size(), [&](unsigned part, std::size_t begin, std::size_t end) {
        std::uint64_t bytes = 0;
        for (std::size_t i = begin; i < end; ++i) {
            if (i + 16 < end) __builtin_prefetch(&job.piece(i + 16));
            bytes += job.piece(i).end - job.piece(i).begin;
        }
        stretches[part] = {begin, end, 0, bytes};
    });
    std::uint64_t at = job.layout.main_end;
    for (stretch& s : stretches) {
        s.at = at;
        at += s.bytes;
    }
    return stretches;
}

// The bytes before the first entry and from the end marker on, which stay
// where they are: the entries fill the same room in any order.
int write_and_check_ends(const std::uint8_t* data, std::size_t size, const archive_layout& layout,
                         const platform::replacement_file& out, bool& same) {
    const std::size_t tail = size - layout.end_marker;
    if (int error = out.write_at(0, data, layout.main_end)) return error;
    if (int error = out.write_at(layout.end_marker, data + layout.end_marker, tail)) return error;
    std::vector<std::uint8_t> back(std::max(layout.main_end, tail));
    if (int error = out.read_at(0, back.data(), layout.main_end)) return error;
    same = std::memcmp(back.data(), data, layout.main_end) == 0;
    if (int error = out.read_at(layout.end_marker, back.data(), tail)) return error;
    same = same && std::memcmp(back.data(), data + layout.end_marker, tail) == 0;
    return 0;
}

// The entries' header CRCs, when the walk left them: checked a batch at a
// time by whichever threads have nothing else to do, every one before the
// rename.
class crc_batches {
  public:
    crc_batches(const std::uint8_t* data, std::size_t size, const archive_layout& layout, bool left)
        : data_(data), size_(size), layout_(layout), next_(left ? 0 : layout.entries.size()) {}

    // Takes batches until none is left, one fails, or stop is set.
    void check(const std::atomic<bool>* stop = nullptr) {
        constexpr std::size_t batch = 1024;
        const std::size_t n = layout_.entries.size();
        while (!bad_.load(std::memory_order_relaxed) &&
               (stop == nullptr || !stop->load(std::memory_order_acquire))) {
            const std::size_t first = next_.fetch_add(batch, std::memory_order_relaxed);
            if (first >= n) return;
            if (!entry_crcs_match(data_, size_, layout_, first, std::min(n, first + batch)))
                bad_.store(true, std::memory_order_relaxed);
        }
    }
    bool bad() const { return bad_.load(); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    const archive_layout& layout_;
    std::atomic<std::size_t> next_;
    std::atomic<bool> bad_{false};
};

int first_error(const std::vector<int>& errors) {
    for (int e : errors)
        if (e != 0) return e;
    return 0;
}

} // namespace

namespace {

sort_outcome sort_in_memory(const sort_request& request, sort_memory& memory) {
    const std::string& name = request.archive;
    platform::mapped_file& old_file = memory.old_file;
    if (!old_file.open(name)) return {exit_failed, system_error(name, old_file.error())};
    const std::uint8_t* data = old_file.data();
    const std::size_t size = old_file.size();
    archive_layout& layout = memory.layout;
    // Room for as many entries as the file could hold (an entry is 40 bytes at
    // least): reserved pages cost nothing until used, growing would copy.
    layout.entries.reserve(std::min<std::size_t>(most_entries_in(size), std::size_t{1} << 20));
    // The threads are started once, sized by the most entries the file can hold.
    memory.workers = std::make_unique<part_workers>(parts_for(size / 40));
    part_workers& workers = *memory.workers;
    // The sort leads are made by the threads that check the headers, while
    // they are in the cache, in lists sized for the most entries the file can
    // hold; an archive too large for that has them made after the walk.
    const std::size_t most_entries = most_entries_in(size);
    const bool leads_while_walking = most_entries <= reserved_ahead_limit;
    std::optional<lead_table> leads;
    entry_visit add_lead;
    if (leads_while_walking) {
        leads.emplace(data, request.key, request.reverse, most_entries, workers.parts());
        add_lead = [&](unsigned part, std::size_t i, const entry_piece& e) {
            leads->add(part, i, e);
        };
    }
    // Threads side by side leave the entries' CRCs to be checked while the
    // sort, the writes and the sync go on, all before the rename.
    bool crcs_left = false;
    const layout_error error = read_layout_leaving_crcs(
        data, size, layout, &workers, leads_while_walking ? &add_lead : nullptr, crcs_left);
    const auto refused = [&](layout_error e) -> sort_outcome {
        return {exit_refused, name + ": " + layout_error_message(e) + "; left unchanged"};
    };
    if (error != layout_error::none) return refused(error);
    crc_batches crcs(data, size, layout, crcs_left);
    // A CRC found wrong: the walk in order names the first fault.
    const auto refused_by_crc = [&]() {
        const layout_error e = read_layout(data, size, layout);
        return refused(e != layout_error::none ? e : layout_error::header_crc);
    };
    // The CRCs not yet checked, by every thread; the first also syncs the new
    // file meanwhile when asked. Gives whether the sync, if any, went well.
    const auto check_the_rest = [&](platform::replacement_file* sync) {
        bool synced = true;
        workers.run(workers.parts(), [&](unsigned part, std::size_t, std::size_t) {
            if (part == 0 && sync != nullptr) synced = sync->finish();
            crcs.check();
        });
        return synced;
    };

    if (layout.entries.size() > entry_order::most_entries)
        return {exit_refused, name + ": too many entries to sort; left unchanged"};
    // The new file is made, and the bytes that stay where they are written,
    // by a second thread while the first sorts. A failure to make it counts
    // only once the order is known to need it.
    platform::replacement_file out;
    bool created = false;
    bool same = true;
    int ends_failure = 0;
    const auto make_new_file = [&]() {
        created = out.create(name);
        if (created) ends_failure = write_and_check_ends(data, size, layout, out, same);
    };
    const auto sort = [&]() {
        memory.order = leads_while_walking
                           ? leads->sorted(layout)
                           : sorted_order(data, layout, request.key, request.reverse, &workers);
    };
    const bool side_by_side = workers.parts() > 1 && leads_while_walking;
    if (side_by_side) {
        // The other threads check CRCs until the sort is done. Memory running
        // short in either goes on, as everywhere, to the caller.
        char short_of_memory[2] = {0, 0};
        std::atomic<bool> sorted{false};
        workers.run(workers.parts(), [&](unsigned part, std::size_t, std::size_t) {
            try {
                if (part == 0) sort();
                if (part == 1) make_new_file();
            } catch (const std::bad_alloc&) {
                short_of_memory[part] = 1;
            }
            if (part == 0)
                sorted.store(true, std::memory_order_release);
            else
                crcs.check(&sorted);
        });
        if (short_of_memory[0] != 0 || short_of_memory[1] != 0) throw std::bad_alloc();
    } else {
        sort();
    }
    if (crcs.bad()) return refused_by_crc();
    const entry_order& order = memory.order;
    const std::string done = name + ": " + std::to_string(order.size()) + " entries sorted by " +
                             sort_key_name(request.key) + (request.reverse ? ", reversed" : "");
    bool unchanged = true;
    for (std::size_t i = 0; i < order.size() && unchanged; ++i)
        unchanged = order[i] == i;
    if (unchanged) {
        check_the_rest(nullptr);
        if (crcs.bad()) return refused_by_crc();
        return {exit_sorted, done + " (already in that order)"};
    }

    if (!side_by_side) make_new_file();
    if (!created) {
        check_the_rest(nullptr);
        if (crcs.bad()) return refused_by_crc();
        return {exit_failed, system_error(name + ": new file", out.error())};
    }
    // Each stretch of the new order is written and read back by a thread of
    // its own. The stretches lie end to end, each writes exactly its bytes and
    // the file's size is checked, so none can reach into another's.
    const sort_job job{data, layout, order, out};
    const unsigned parts = workers.parts();
    const std::vector<stretch> stretches = stretches_of(job, &workers);
    // Two buffers for each part: the gathered bytes and the same read back;
    // in the memory the sort is done with where it is large enough, as fresh
    // memory costs more than memory once used.
    const std::size_t buffer_bytes = 2 * parts * chunk_bytes;
    std::uint8_t* buffers = leads_while_walking ? leads->spare_room(buffer_bytes) : nullptr;
    std::vector<std::uint8_t, unset_allocator<std::uint8_t>> fresh;
    if (buffers == nullptr) {
        fresh.resize(buffer_bytes);
        buffers = fresh.data();
    }
    const auto buffer_of = [&](unsigned part) { return buffers + 2 * part * chunk_bytes; };
    std::vector<int> errors(parts, 0);
    std::vector<char> part_same(parts, 1);
    workers.run(parts, [&](unsigned part, std::size_t, std::size_t) {
        bool s = true;
        errors[part] =
            job.write_stretch(stretches[part], buffer_of(part), buffer_of(part) + chunk_bytes, s);
        part_same[part] = s;
    });
    // The stretches fill exactly the old entries' room, up to the end marker.
    same = same && stretches.back().at + stretches.back().bytes == layout.end_marker;
    int failure = ends_failure;
    if (failure == 0) failure = first_error(errors);
    std::uint64_t written = 0;
    if (failure == 0) failure = out.size_now(written);
    for (char s : part_same)
        same = same && s != 0;
    // A damaged archive is told as such before any fault of the new file.
    if (failure != 0 || !same || written != size) {
        check_the_rest(nullptr);
        if (crcs.bad()) return refused_by_crc();
    }
    if (failure != 0) {
        out.fail_with(failure);
        return {exit_failed, system_error(name + ": writing the new file", failure)};
    }
    if (!same || written != size)
        return {exit_failed, name + ": the new file read back differs; left unchanged"};
    // The CRCs left are checked while the sync waits for the disk.
    const bool synced = check_the_rest(&out);
    if (crcs.bad()) return refused_by_crc();
    if (!synced) return {exit_failed, system_error(name + ": writing the new file", out.error())};
    if (!out.commit())
        return {exit_failed, system_error(name + ": renaming the new file", out.error())};
    return {exit_sorted, done};
}

} // namespace

sort_outcome sort_archive_file(const sort_request& request, sort_memory& memory) {
    // Lists sized by the archive may not fit; the new file, if any, goes with
    // the unwinding, and the archive stays as it was.
    try {
        return sort_in_memory(request, memory);
    } catch (const std::bad_alloc&) {
        return {exit_failed, request.archive + ": not enough memory; left unchanged"};
    }
}

} // namespace arjsort
