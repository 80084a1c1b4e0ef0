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

// What a whole-file read found: the bytes, or why there are none.
struct WholeFile {
    std::optional<std::vector<std::uint8_t>> bytes;
    // True when the path names nothing, which callers take as "never written".
    bool missing = false;
    // Why the file was not read, naming no file; empty when it was read or is missing.
    std::string error;
};

// Reads a whole regular file of at most `maxBytes` bytes without ever blocking: a folder, a named
// pipe, a device or a socket is refused unread, and so is a longer file, before it fills memory.
WholeFile ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Where SetAside moves `file`: `.<name>.damaged` beside it. It begins with '.', so no save key names it.
std::filesystem::path SetAsidePath(const std::filesystem::path& file);

// Moves a file the game cannot use to SetAsidePath (replacing an older one there), so that a fresh
// file can take its place and the old content is kept to look at. Returns an error text, or nothing.
std::optional<std::string> SetAside(const std::filesystem::path& file);

// Removes temporary files of WriteFileAtomically left in `folder` by a process that was killed
// between writing and renaming. A temporary file names its writer's process id; those of a process
// that still runs (this one included) are spared, and so is every other file.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

} // namespace engine
