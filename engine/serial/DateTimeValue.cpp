#include "engine/serial/DateTimeValue.h"

#include <ctime>

namespace engine {

namespace {

constexpr std::uint64_t TICKS_MASK = (std::uint64_t{1} << 62) - 1;
constexpr int KIND_SHIFT = 62;

using Ticks = DateTimeValue::Ticks;

// How far the local wall clock is ahead of UTC at the instant `time`.
Ticks LocalOffset(std::chrono::sys_time<Ticks> time) {
    std::time_t seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return Ticks{0};
    }
    return std::chrono::seconds{local.tm_gmtoff};
}

} // namespace

DateTimeValue DateTimeValue::Now() {
    auto now = std::chrono::floor<Ticks>(std::chrono::system_clock::now());
    return FromSystemTime(now, DateTimeKind::Local);
}

DateTimeValue DateTimeValue::FromSystemTime(std::chrono::sys_time<Ticks> time, DateTimeKind kind) {
    Ticks wall = time.time_since_epoch();
    if (kind != DateTimeKind::Utc) {
        wall += LocalOffset(time);
    }
    return DateTimeValue(wall.count() + UNIX_EPOCH_TICKS, kind);
}

std::optional<DateTimeValue> DateTimeValue::FromBinary(std::uint64_t raw) {
    auto ticks = static_cast<std::int64_t>(raw & TICKS_MASK);
    if (ticks > MAX_TICKS) {
        return std::nullopt;
    }
    auto kind = static_cast<DateTimeKind>(std::min<std::uint64_t>(raw >> KIND_SHIFT, 2));
    return DateTimeValue(ticks, kind);
}

std::uint64_t DateTimeValue::ToBinary() const {
    return static_cast<std::uint64_t>(_ticks) | (static_cast<std::uint64_t>(_kind) << KIND_SHIFT);
}

std::chrono::sys_time<Ticks> DateTimeValue::ToSystemTime() const {
    std::chrono::sys_time<Ticks> wall{Ticks{_ticks - UNIX_EPOCH_TICKS}};
    if (_kind == DateTimeKind::Utc) {
        return wall;
    }
    // The offset depends on the instant we are looking for; one refinement settles it outside the
    // hour that daylight saving skips or repeats.
    std::chrono::sys_time<Ticks> guess = wall - LocalOffset(wall);
    return wall - LocalOffset(guess);
}

} // namespace engine
