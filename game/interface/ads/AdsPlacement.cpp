/*
 * Turns placements and ad formats into the names analytics reports, falling back to the number as
 * text for a value that has no name.
 */
#include "game/interface/ads/AdsPlacement.h"

#include <array>

std::string AdsPlacementName(AdsPlacement placement) {
    // Indexed by the enum's integer, so the order must match AdsPlacement: price_boost is 4 and
    // finds the fifth entry. A new placement needs its name at the same position and a larger
    // array size.
    static const std::array<const char*, 14> NAMES = {"none",
                                                      "all",
                                                      "interstitial",
                                                      "money_invoke",
                                                      "price_boost",
                                                      "workers_boost",
                                                      "player_boost",
                                                      "car_invoke",
                                                      "fabric_boost",
                                                      "double_quest_reward",
                                                      "double_car_reward",
                                                      "double_level_reward",
                                                      "grade_room",
                                                      "level_bonus"};
    // A negative value wraps to a huge index here, so the single upper-bound check covers it too.
    const auto index = static_cast<std::size_t>(placement);
    return index < NAMES.size() ? NAMES[index] : std::to_string(index);
}

namespace AdsManagement {

std::string AdsTypeName(AdsType type) {
    switch (type) {
    case AdsType::banner:
        return "banner";
    case AdsType::interstitial:
        return "interstitial";
    case AdsType::rewarded:
        return "rewarded";
    }
    return std::to_string(static_cast<int>(type));
}

} // namespace AdsManagement
