#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/ui/Text.h"
#include "game/goods/zones/BaseActivationZone.h"
#include "game/progression/RewardSpawner.h"
#include "game/progression/bonus/BaseBonusWithGroundActivator.h"
#include "game/progression/quests/Quest.h"

#include <vector>

// A cash machine on the floor that pays a sum once its ad is watched. The sum grows with the quest
// chain's progress along a curve and is drawn within a spread around it at every offer.
class ATM final : public BaseBonusWithGroundActivator {
  public:
    float Reward() const { return _reward; }

    void Awake() override;
    bool Prepare() override;
    void Activate() override;
    // The sum goes with the machine whenever it leaves the floor, declined or run out or paid.
    void ForceFinish() override;

    static void Describe(engine::TypeBuilder<ATM>& t) {
        t.Base<BaseBonusWithGroundActivator>();
        t.Field("_rewardSpawner", &ATM::_rewardSpawner)
            .Field("_bonusActivationZone", &ATM::_bonusActivationZone)
            .Field("_quests", &ATM::_quests)
            .Field("_maxReward", &ATM::_maxReward)
            .Within(0)
            .Field("_percentage", &ATM::_percentage)
            .Within(0, 1)
            .Field("_rewardTexts", &ATM::_rewardTexts)
            .Field("_rewardNotification", &ATM::_rewardNotification)
            .Field("_rewardsCoefCurve", &ATM::_rewardsCoefCurve);
    }

  private:
    void GenerateReward();
    void CancelReward();

    RewardSpawner* _rewardSpawner = nullptr;
    BaseActivationZone* _bonusActivationZone = nullptr;
    Quest* _quests = nullptr;
    float _maxReward = 0;
    float _percentage = 0;
    std::vector<engine::Text*> _rewardTexts;
    engine::GameObject* _rewardNotification = nullptr;
    engine::AnimationCurve _rewardsCoefCurve;
    float _reward = 0;
};
