#include "engine/core/Event.h"

#include <atomic>

namespace engine {

std::uint64_t NextHandlerToken() {
    static std::atomic<std::uint64_t> s_next{1};
    return s_next.fetch_add(1);
}

} // namespace engine
