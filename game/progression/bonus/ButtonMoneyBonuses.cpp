/*
 * Pays a popup's target after the base activation and then tells the scene, an order the shared
 * Activate fixes for each kind of payment.
 */
#include "game/progression/bonus/ButtonMoneyBonuses.h"

#include "engine/core/Engine.h"

void ButtonMoneyBonus::Activate() {
    BaseBonusWithButtonActivator::Activate();
    Pay();
    // Raised even when Pay found no target, so what the scene bound here still runs.
    _onPaid.Invoke();
}

void DeliveryMoneyBonus::Pay() {
    if (_car) {
        _car->GatherReward(_modifier);
    }
}

void LevelMoneyBonus::Pay() {
    if (_level) {
        _level->GatherOpenFarmReward(_modifier);
    }
}

void QuestMoneyBonus::Pay() {
    if (_quest) {
        _quest->GatherReward(_modifier);
    }
}

void RewardSpawnerMoneyBonus::Pay() {
    if (_spawner) {
        _spawner->Boost(_modifier);
        GetEngine().GetLog().Info("Modifi spawner");
    }
}

namespace Tessary::Bonus {

void LevelMoneyBonus::Pay() {
    if (_level) {
        _level->GatherReward(_modifier);
    }
}

} // namespace Tessary::Bonus
