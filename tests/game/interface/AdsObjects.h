#pragma once

#include <nlohmann/json.hpp>

// The kept ad manager with its three controllers, as the boot scene holds it; ids from `firstId`
// on (the manager is `firstId` + 4).
inline nlohmann::json AdsManagerObject(int firstId) {
    const auto ref = [](int id) { return nlohmann::json{{"ref", id}}; };
    nlohmann::json manager = {{"type", "AdsManagement.AdsManager"},
                              {"id", firstId + 4},
                              {"fields",
                               {{"_rewardedController", ref(firstId + 1)},
                                {"_interstitialsController", ref(firstId + 2)},
                                {"_bannersController", ref(firstId + 3)}}}};
    return {{"name", "Ads"},
            {"id", firstId},
            {"components",
             {{{"type", "AdsManagement.RewardedController"}, {"id", firstId + 1}},
              {{"type", "AdsManagement.InterstitialsController"}, {"id", firstId + 2}},
              {{"type", "AdsManagement.BannersController"}, {"id", firstId + 3}},
              manager}}};
}
