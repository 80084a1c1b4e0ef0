#pragma once

#include "engine/serial/DateTimeValue.h"

#include <cstdint>
#include <string>

// Time texts and spans of the level timers.
class Convertor {
  public:
    // "01:05:09" for 3909; hours are not wrapped ("100:00:00"); each part of a negative span keeps
    // its sign and two digits ("00:00:-05" for -5).
    static std::string ConvertSecondsToHMSString(std::int64_t seconds);
    // Whole seconds from `time` until the local time now, truncated toward zero.
    static std::int32_t CalculateTimeSpanToCurrentMomentInSeconds(const engine::DateTimeValue& time);
    // Counted from the dates' ticks, as their clocks read, so even the never-set date gives a span;
    // spans beyond the 32-bit range saturate instead of wrapping into a wrong sign.
    static std::int32_t SecondsBetween(const engine::DateTimeValue& from, const engine::DateTimeValue& to);
};
