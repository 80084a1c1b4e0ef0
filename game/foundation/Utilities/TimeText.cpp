/*
 * Drops the fraction, raises negatives to 0 and splits by 60: 125.9 gives "02:05".
 */
#include "game/foundation/Utilities/TimeText.h"

#include <algorithm>
#include <cstdio>

std::string MinutesSecondsText(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    return text;
}
