/*
 * Turns second counts into clock text and measures spans between dates from their ticks. The span
 * to the present only supplies Now as the end date and leaves division and clamping to
 * SecondsBetween.
 */
#include "game/foundation/Utilities/Convertor.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

// At least two digits after the sign.
std::string TwoDigits(std::int64_t value) {
    char text[24];
    // The sign is printed apart because the width in %02lld would count it: -5 would give "-5"
    // instead of "-05".
    std::snprintf(text, sizeof text, "%s%02lld", value < 0 ? "-" : "",
                  static_cast<long long>(value < 0 ? -value : value));
    return text;
}

} // namespace

std::string Convertor::ConvertSecondsToHMSString(std::int64_t seconds) {
    // Division and remainder both truncate toward zero, so -3909 splits into -1, -5 and -9.
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds % 3600 / 60) + ":" +
           TwoDigits(seconds % 3600 % 60);
}

std::int32_t Convertor::CalculateTimeSpanToCurrentMomentInSeconds(const engine::DateTimeValue& time) {
    return SecondsBetween(time, engine::DateTimeValue::Now());
}

std::int32_t Convertor::SecondsBetween(const engine::DateTimeValue& from, const engine::DateTimeValue& to) {
    // Both lie within 0..MAX_TICKS, so the difference fits 64 bits.
    std::int64_t seconds = (to.TicksValue() - from.TicksValue()) / TICKS_PER_SECOND;
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, Limits::min(), Limits::max()));
}
