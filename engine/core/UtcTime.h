#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

// Calendar times stored as text in one form whatever the device's region: ISO-8601 in UTC to the
// second, "2026-12-27T17:30:00Z".
std::string FormatUtc(std::chrono::system_clock::time_point at);
// None for anything but that form, or a date that does not exist.
std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text);

} // namespace engine
