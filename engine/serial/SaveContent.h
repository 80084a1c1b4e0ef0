#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// What one save writes: a snapshot taken on the caller's thread that encodes itself into the file's
// bytes on the writer's thread. A snapshot is never changed after it is handed over.
class SaveContent {
  public:
    virtual ~SaveContent() = default;
    virtual std::vector<std::uint8_t> Encode() const = 0;
};

} // namespace engine
