#pragma once

#include "engine/core/AnimationCurve.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/progression/bonus/BaseBonusWithGroundActivator.h"

#include <optional>
#include <vector>

class BaseTutorialPart;
class RewardSpawner;

namespace engine {
class Text;
}

namespace Tessary::Bonus {

// Money on the floor, paid for with a rewarded ad. Each offer is drawn anew: the further the listed
// quest steps are, the more it is worth (by `_rewardsCoefCurve` of their complete share, times
// `_maxReward`), give or take `_percentage`, always a multiple of ten.
class MoneyBonus : public BaseBonusWithGroundActivator {
  public:
    float Reward() const { return _reward; }
    // The offer for a drawn amount: tens, halves to the even ten (25 gives 20, 35 gives 40).
    static float RoundToTens(float raw);

    bool Prepare() override;
    void Activate() override;
    void GenerateReward();
    // With no quest step listed the offer would have no progress to grow with.
    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseBonusWithGroundActivator>();
        t.Field("_probabilityToStart", &MoneyBonus::_probabilityToStart)
            .Field("_rewardSpawner", &MoneyBonus::_rewardSpawner)
            .Field("_maxReward", &MoneyBonus::_maxReward)
            .Within(0)
            .Field("_percentage", &MoneyBonus::_percentage)
            .Within(0, 1)
            .Field("_rewardTexts", &MoneyBonus::_rewardTexts)
            .Field("_baseTutorialParts", &MoneyBonus::_baseTutorialParts)
            .Field("_rewardsCoefCurve", &MoneyBonus::_rewardsCoefCurve);
    }

  protected:
    float _probabilityToStart = 1;
    RewardSpawner* _rewardSpawner = nullptr;
    float _maxReward = 500;
    float _percentage = 0;
    std::vector<engine::Text*> _rewardTexts;
    std::vector<BaseTutorialPart*> _baseTutorialParts;
    engine::AnimationCurve _rewardsCoefCurve;
    float _reward = 0;

  private:
    float CompleteShare() const;
};

} // namespace Tessary::Bonus
