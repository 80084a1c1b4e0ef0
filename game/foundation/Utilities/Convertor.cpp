#include "game/foundation/Utilities/Convertor.h"

#include <algorithm>
#include <cstdio>
#include <limits>

std::string Convertor::ConvertSecondsToHMSString(std::int64_t seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 3600 % 60));
    return text;
}

std::int32_t
Convertor::CalculateTimeSpanToCurrentMomentInSeconds(std::chrono::system_clock::time_point time) {
    return SecondsBetween(time, std::chrono::system_clock::now());
}

std::int32_t Convertor::SecondsBetween(std::chrono::system_clock::time_point from,
                                       std::chrono::system_clock::time_point to) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(to - from).count();
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<decltype(seconds)>(seconds, Limits::min(), Limits::max()));
}
