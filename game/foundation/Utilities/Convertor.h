#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// Time texts and spans of the level timers.
class Convertor {
  public:
    // "01:05:09" for 3909; hours are not wrapped ("100:00:00").
    static std::string ConvertSecondsToHMSString(std::int64_t seconds);
    // Whole seconds from `time` until now, truncated toward zero; spans beyond the 32-bit range
    // saturate instead of wrapping into a wrong sign.
    static std::int32_t CalculateTimeSpanToCurrentMomentInSeconds(std::chrono::system_clock::time_point time);
    static std::int32_t SecondsBetween(std::chrono::system_clock::time_point from,
                                       std::chrono::system_clock::time_point to);
};
