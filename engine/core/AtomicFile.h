#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Replaces `target` with `bytes` so that a reader (or a crash) sees either the old or the new
// complete content: a temporary file beginning with '.' in the same folder, flushed to disk, then
// renamed over the target. Returns an error text, or nothing on success.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target,
                                               std::span<const std::uint8_t> bytes);

// Reads a whole file; nothing when it does not exist or cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

} // namespace engine
