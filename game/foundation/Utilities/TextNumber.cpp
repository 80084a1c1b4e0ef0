/*
 * Parses with std::from_chars, which accepts no leading space or plus sign.
 */
#include "game/foundation/Utilities/TextNumber.h"

#include <charconv>
#include <cmath>

std::optional<float> ParsePositiveNumber(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects "5x", and isfinite rejects "inf", which from_chars can read.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}
