/*
 * Checks the date value that packs a tick count and a kind into 64 bits, and its conversions to
 * and from system time. Expected ticks are computed with the chrono calendar and shifted from the
 * Unix epoch to year one. Tests that depend on local time fix the process's time zone first, so
 * the results don't depend on the machine.
 */
#include "engine/serial/DateTimeValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono;
using Ticks = DateTimeValue::Ticks;

// Together the two flags hold the kind: neither is unspecified, this one alone is UTC, and the
// next with or without this one is local.
constexpr std::uint64_t UTC_BIT = std::uint64_t{1} << 62;
constexpr std::uint64_t LOCAL_BIT = std::uint64_t{1} << 63;

// Sets the process's local time zone for one test.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied before setenv runs, because the pointer from getenv may stop
        // being valid once the variable changes.
        if (const char* old = std::getenv("TZ")) {
            _old = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An unset variable and an empty one are different settings, so a zone that was not set before
    // is removed instead of being set to empty text. The C library takes up the change at tzset.
    ~ScopedTimeZone() {
        if (_old) {
            ::setenv("TZ", _old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    std::optional<std::string> _old;
};

std::int64_t TicksOf(sys_time<Ticks> time) {
    return time.time_since_epoch().count() + DateTimeValue::UNIX_EPOCH_TICKS;
}

TEST(DateTimeValueTest, BinaryFormKeepsTicksInLowBitsAndKindInTopBits) {
    struct Case {
        const char* name;
        DateTimeValue value;
        std::uint64_t raw;
    };
    const std::vector<Case> cases = {
        {"never set", DateTimeValue{}, 0},
        {"unspecified", DateTimeValue(42, DateTimeKind::Unspecified), 42},
        {"utc", DateTimeValue(42, DateTimeKind::Utc), 42 | UTC_BIT},
        {"local", DateTimeValue(42, DateTimeKind::Local), 42 | LOCAL_BIT},
        {"last instant", DateTimeValue(DateTimeValue::MAX_TICKS, DateTimeKind::Local),
         static_cast<std::uint64_t>(DateTimeValue::MAX_TICKS) | LOCAL_BIT},
    };
    // Checks both directions, so a kind bit placed wrongly in the same way by writer and reader is
    // still caught by the raw value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.ToBinary(), c.raw);
        EXPECT_EQ(DateTimeValue::FromBinary(c.raw), c.value);
    }
}

TEST(DateTimeValueTest, ReadingBinaryAcceptsOnlyRepresentableDates) {
    // Reading is not one-to-one: this value equals a plain local one, which is written with the
    // local bit alone.
    EXPECT_EQ(DateTimeValue::FromBinary(7 | UTC_BIT | LOCAL_BIT), DateTimeValue(7, DateTimeKind::Local))
        << "kind 3 is local with a daylight-saving hint";
    // Binary input past the last tick is refused, whereas the constructor clamps it.
    EXPECT_FALSE(DateTimeValue::FromBinary(DateTimeValue::MAX_TICKS + 1));
    // Sets all 62 tick bits under a valid kind, so the refusal must come from the tick range.
    EXPECT_FALSE(DateTimeValue::FromBinary((UTC_BIT - 1) | LOCAL_BIT));
}

TEST(DateTimeValueTest, ConstructionClampsTicksToTheCalendar) {
    EXPECT_EQ(DateTimeValue(-5, DateTimeKind::Local).TicksValue(), 0);
    EXPECT_EQ(DateTimeValue(DateTimeValue::MAX_TICKS + 9, DateTimeKind::Utc).TicksValue(),
              DateTimeValue::MAX_TICKS);
}

TEST(DateTimeValueTest, TicksCountFromTheFirstDayOfYearOne) {
    // The exit time in the reference level file: 2026-07-14 18:05:30.250.
    sys_time<Ticks> time = sys_days{2026y / July / 14} + 18h + 5min + 30s + 250ms;
    // The literal is what pins down UNIX_EPOCH_TICKS, since TicksOf adds that same constant.
    EXPECT_EQ(TicksOf(time), 0x08DEE1D27DC2F6A0);
    EXPECT_EQ(TicksOf(sys_days{1970y / January / 1}), DateTimeValue::UNIX_EPOCH_TICKS);
}

TEST(DateTimeValueTest, LocalValuesCarryTheLocalWallClock) {
    ScopedTimeZone zone("Asia/Kolkata"); // UTC+5:30 all year round
    constexpr std::int64_t OFFSET = Ticks(5h + 30min).count();
    // Adding 5:30 moves this instant to 05:29 on 1 March, so the wall clock crosses both a leap
    // day and a month's end.
    sys_time<Ticks> instant = sys_days{2024y / February / 29} + 23h + 59min;

    DateTimeValue local = DateTimeValue::FromSystemTime(instant, DateTimeKind::Local);
    DateTimeValue utc = DateTimeValue::FromSystemTime(instant, DateTimeKind::Utc);
    EXPECT_EQ(local.TicksValue(), TicksOf(instant) + OFFSET);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.TicksValue(), TicksOf(instant));
    EXPECT_EQ(local.ToSystemTime(), instant);
    EXPECT_EQ(utc.ToSystemTime(), instant);
    EXPECT_EQ(DateTimeValue(local.TicksValue(), DateTimeKind::Unspecified).ToSystemTime(), instant)
        << "an unspecified date reads as local";
}

TEST(DateTimeValueTest, NowIsLocalAndNamesThePresent) {
    ScopedTimeZone zone("America/New_York");
    // The system clock may be finer than a tick. Without rounding down, this bound could lie a
    // fraction of a tick after the value from Now and fail the comparison.
    auto before = floor<Ticks>(system_clock::now());
    DateTimeValue now = DateTimeValue::Now();
    auto after = floor<Ticks>(system_clock::now());
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_GE(now.ToSystemTime(), before);
    EXPECT_LE(now.ToSystemTime(), after);
}

TEST(DateTimeValueTest, NeverSetDateConvertsWithoutOverflow) {
    ScopedTimeZone zone("UTC");
    // Tick 0 lies before the Unix epoch, so the count is negative. The zone is fixed to UTC
    // because an unspecified date reads as local and would otherwise shift by the zone's offset.
    EXPECT_EQ(DateTimeValue{}.ToSystemTime().time_since_epoch().count(), -DateTimeValue::UNIX_EPOCH_TICKS);
}

} // namespace
} // namespace engine
