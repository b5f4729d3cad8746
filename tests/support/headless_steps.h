// Scripted steps for the headless screen: each time the program waits for a
// key with none queued, the next step runs, looks at the screen and queues
// the keys that follow.
#pragma once
#include "platform/headless/headless.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kv_test {

class headless_steps {
  public:
    using step = std::function<void(platform::headless_backend&)>;

    headless_steps() = default;
    headless_steps(const headless_steps&) = delete;
    headless_steps& operator=(const headless_steps&) = delete;
    ~headless_steps() { detach(); }

    void attach(platform::headless_backend& screen) {
        screen_ = &screen;
        screen.on_input_exhausted = [this] {
            if (next_ < steps_.size()) steps_[next_++](*screen_);
        };
    }
    void detach() {
        if (screen_ != nullptr) screen_->on_input_exhausted = nullptr;
        screen_ = nullptr;
    }

    void then(step s) { steps_.push_back(std::move(s)); }
    void then(std::function<void()> s) {
        steps_.push_back([s = std::move(s)](platform::headless_backend&) { s(); });
    }
    void then_keys(std::initializer_list<std::uint16_t> codes) {
        std::vector<std::uint16_t> copy(codes);
        steps_.push_back([copy](platform::headless_backend& screen) {
            for (auto c : copy)
                screen.push_key(c);
        });
    }

    std::size_t ran() const { return next_; }
    std::size_t count() const { return steps_.size(); }
    bool all_ran() const { return next_ == steps_.size(); }
    // Forgets every step, run or not.
    void clear() {
        steps_.clear();
        next_ = 0;
    }

  private:
    platform::headless_backend* screen_ = nullptr;
    std::vector<step> steps_;
    std::size_t next_ = 0;
};

} // namespace kv_test
