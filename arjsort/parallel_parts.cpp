/*
 * Hands one piece of work at a time to threads that sleep between rounds. A round is published
 * under the mutex, each thread does its own range unlocked and counts itself off, and the caller,
 * after doing the first range, waits for the count to reach zero. Rounds share one set of fields,
 * so they must not overlap.
 */
#include "arjsort/parallel_parts.h"

#include "platform/sort_files/usable_cores.h"

#include <algorithm>
#include <system_error>

namespace arjsort {
namespace {

constexpr std::size_t entries_per_part_minimum = 4096;
constexpr unsigned parts_maximum = 8;

} // namespace

unsigned parts_for(std::size_t count) {
    const std::size_t by_size = std::max<std::size_t>(1, count / entries_per_part_minimum);
    const unsigned cores = std::min(platform::usable_cores(), parts_maximum);
    // 10000 entries give 10000 / 4096 = 2 parts at most, fewer on a single core.
    return static_cast<unsigned>(std::min<std::size_t>(by_size, cores));
}

part_workers::part_workers(unsigned parts) {
    for (unsigned part = 1; part < parts; ++part) {
        try {
            threads_.emplace_back(&part_workers::serve, this, part);
        } catch (const std::system_error&) {
            break; // the parts already started share the work
        }
    }
}

part_workers::~part_workers() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    go_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

std::size_t part_workers::begin_of(unsigned part, std::size_t count) const {
    // Neighbours compute the same bound, so ranges meet without gap or overlap: 10 over 4 parts
    // cuts at 0, 2, 5, 7 and 10.
    return count * part / parts();
}

void part_workers::serve(unsigned part) {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // A thread not yet waiting when notified still finds the round changed, so no round is
        // missed.
        go_.wait(lock, [&] { return stop_ || round_ != seen; });
        if (stop_) return;
        seen = round_;
        // The reference stays valid unlocked because run returns only after pending_ reaches 0.
        const part_work& work = *work_;
        const std::size_t count = count_;
        lock.unlock();
        work(part, begin_of(part, count), begin_of(part + 1, count));
        lock.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}

void part_workers::run(std::size_t count, const part_work& work) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        work_ = &work;
        count_ = count;
        pending_ = static_cast<unsigned>(threads_.size());
        ++round_;
    }
    go_.notify_all();
    work(0, 0, begin_of(1, count));
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
}

void in_parts(part_workers* workers, std::size_t count, const part_work& work) {
    if (workers != nullptr && workers->parts() > 1)
        workers->run(count, work);
    else
        work(0, 0, count);
}

} // namespace arjsort
