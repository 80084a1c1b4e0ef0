#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// Counts changes to state that others keep results of. A changing thing stamps itself with a new
// count; a result made at count `n` is out of date once something it reads carries a stamp above `n`.
// The count only grows, so stamps of different engines never mislead each other.
class ChangeClock {
  public:
    static std::uint64_t Now() { return s_count.load(std::memory_order_relaxed); }
    static std::uint64_t Tick() { return s_count.fetch_add(1, std::memory_order_relaxed) + 1; }

  private:
    static inline std::atomic<std::uint64_t> s_count{0};
};

} // namespace engine
