#pragma once

#include <string>

// Where an ad was offered, as analytics names it. Stored as its integer in scene files.
enum class AdsPlacement {
    none = 0,
    all = 1,
    interstitial = 2,
    money_invoke = 3,
    price_boost = 4,
    workers_boost = 5,
    player_boost = 6,
    car_invoke = 7,
    fabric_boost = 8,
    double_quest_reward = 9,
    double_car_reward = 10,
    double_level_reward = 11,
    grade_room = 12,
    level_bonus = 13,
};

std::string AdsPlacementName(AdsPlacement placement);

namespace AdsManagement {

// The ad format, as analytics names it.
enum class AdsType { banner = 0, interstitial = 1, rewarded = 2 };

std::string AdsTypeName(AdsType type);

} // namespace AdsManagement
