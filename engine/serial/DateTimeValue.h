#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time as the save format stores it: 100 ns ticks since 0001-01-01 00:00 on the
// date's own clock (UTC or local wall time), and which clock that is. The default value is the
// never-set date: tick 0, kind unspecified.
class DateTimeValue {
  public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    // 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    constexpr DateTimeValue() = default;
    // Ticks outside 0..MAX_TICKS are clamped to that range.
    constexpr DateTimeValue(std::int64_t ticks, DateTimeKind kind)
        : _ticks(std::clamp<std::int64_t>(ticks, 0, MAX_TICKS)), _kind(kind) {}

    // The local wall-clock time now, kind local, as the game stamps its exit times.
    static DateTimeValue Now();
    static DateTimeValue FromSystemTime(std::chrono::sys_time<Ticks> time, DateTimeKind kind);
    // Bits 0-61 ticks, bits 62-63 kind (3, local with a daylight-saving hint, reads as local).
    // Nothing when the ticks lie beyond the last representable date.
    static std::optional<DateTimeValue> FromBinary(std::uint64_t raw);

    std::uint64_t ToBinary() const;
    // The instant this value names; unspecified and local values are read on the local clock.
    std::chrono::sys_time<Ticks> ToSystemTime() const;

    std::int64_t TicksValue() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }

    bool operator==(const DateTimeValue&) const = default;

  private:
    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

} // namespace engine
