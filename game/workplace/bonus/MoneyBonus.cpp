/*
 * Prices a money offer by quest progress and pays it out on activation. Prepare has GenerateReward
 * draw the amount and write it to the labels; Activate later hands the same stored _reward to the
 * spawner, so nothing is drawn again between offer and payment.
 */
#include "game/workplace/bonus/MoneyBonus.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/BigIdleInt.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/quests/BaseTutorialPart.h"

#include <algorithm>
#include <cmath>

namespace Tessary::Bonus {

// The default rounding of the floating-point environment takes halves to the even neighbour.
float MoneyBonus::RoundToTens(float raw) {
    // A raw 47 becomes 4.7, rounds to 5 and returns 50; a raw 5 becomes 0.5 and returns 0.
    return static_cast<float>(std::nearbyint(static_cast<double>(raw) / 10) * 10);
}

bool MoneyBonus::Prepare() {
    const bool offered = BaseBonusWithGroundActivator::Prepare();
    if (offered) {
        GenerateReward();
    }
    return offered;
}

void MoneyBonus::Activate() {
    BaseBonusWithGroundActivator::Activate();
    if (!_rewardSpawner) {
        return;
    }
    const engine::Image* icon = RewardMenu() ? RewardMenu()->MoneyIcon() : nullptr;
    _rewardSpawner->SpawnReward(static_cast<int>(_reward), 1, icon ? &icon->GetTransform() : nullptr);
}

float MoneyBonus::CompleteShare() const {
    // With no steps the division below would be 0/0, which is not a number in floating point.
    if (_baseTutorialParts.empty()) {
        return 0;
    }
    const auto complete =
        std::count_if(_baseTutorialParts.begin(), _baseTutorialParts.end(),
                      [](const BaseTutorialPart* part) { return part && part->IsComplite(); });
    // A null entry is not complete but still counts in the size: three complete steps and one null
    // give 0.75.
    return static_cast<float>(complete) / static_cast<float>(_baseTutorialParts.size());
}

void MoneyBonus::GenerateReward() {
    // With a curve value of 0.5, a maximum of 500 and a percentage of 0.1, amount is 250 and
    // spread 25. The draw then lies between 225 and 275, and rounding gives a ten from 220 to 280.
    const float amount = _rewardsCoefCurve.Evaluate(CompleteShare()) * _maxReward;
    const float spread = _percentage * amount;
    const float drawn = spread > 0 ? GetEngine().GetRandom().Range(-spread, spread) : 0;
    _reward = RoundToTens(amount + drawn);
    const std::string text = "+" + BigIdleInt(static_cast<int>(_reward)).ToString();
    for (engine::Text* label : _rewardTexts) {
        if (label) {
            label->SetText(text);
        }
    }
}

std::optional<FieldFault> MoneyBonus::Validate() const {
    if (_baseTutorialParts.empty()) {
        return FieldFault{"_baseTutorialParts", "is empty: the money offer grows with these quest steps"};
    }
    return FirstEmpty({{"_rewardSpawner", _rewardSpawner}});
}

} // namespace Tessary::Bonus
