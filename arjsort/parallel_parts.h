// Work on the entries split over threads in contiguous parts, so each thread
// reads and writes a stretch of its own and no two touch the same bytes. The
// threads are started once and kept for every step of a sort.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace arjsort {

using part_work = std::function<void(unsigned part, std::size_t begin, std::size_t end)>;

// How many parts the work on count entries is worth: one for a small
// archive, where a thread costs more than it saves, else one per usable core.
unsigned parts_for(std::size_t count);

class part_workers {
  public:
    // Up to parts - 1 threads besides the caller's; fewer when the system
    // gives fewer, and then fewer parts.
    explicit part_workers(unsigned parts);
    ~part_workers();
    part_workers(const part_workers&) = delete;
    part_workers& operator=(const part_workers&) = delete;

    unsigned parts() const { return static_cast<unsigned>(threads_.size()) + 1; }
    // Runs work on parts() nearly equal ranges of [0, count), the first on
    // this thread; returns when every part is done.
    void run(std::size_t count, const part_work& work);

  private:
    void serve(unsigned part);
    std::size_t begin_of(unsigned part, std::size_t count) const;

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable go_, done_;
    const part_work* work_ = nullptr;
    std::size_t count_ = 0;
    unsigned round_ = 0, pending_ = 0;
    bool stop_ = false;
};

// Runs work in parts on workers, or whole here when there are none.
void in_parts(part_workers* workers, std::size_t count, const part_work& work);

} // namespace arjsort
