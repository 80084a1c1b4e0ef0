/*
 * Converts between system-clock times and fixed 20-character UTC text, dropping fractions of a
 * second when formatting.
 */
#include "engine/core/UtcTime.h"

#include <cstdio>

namespace engine {

std::string FormatUtc(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    // floor rounds towards the past, also before 1970, so the remainder passed to hh_mm_ss below
    // stays within 0 to 86399 seconds.
    const sys_seconds seconds = floor<std::chrono::seconds>(at);
    const sys_days day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{seconds - day};
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text) {
    using namespace std::chrono;
    int y = 0;
    unsigned mo = 0;
    unsigned d = 0;
    int h = 0;
    int mi = 0;
    int s = 0;
    int length = 0;
    // %n is not counted among the 6 and is reached after the Z has matched. A missing Z leaves
    // length at 0, and trailing text makes length differ from the size.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2dZ%n", &y, &mo, &d, &h, &mi, &s, &length) != 6 ||
        length != static_cast<int>(text.size()) || text.size() != 20) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{mo}, day{d}};
    // ok() turns down dates such as 30 February. The negative checks are needed because %2d
    // accepts "-1".
    if (!date.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) {
        return std::nullopt;
    }
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

} // namespace engine
