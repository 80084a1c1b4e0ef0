/*
 * Decides for the player bot which floor bonuses to accept and answers their menus. Offer makes a
 * random choice for each new offer and returns the zone to walk to; Answer then presses a button
 * in each active menu, the reward one only if the player stands on an accepted offer. Both share
 * the _floor records, so Answer depends on choices that Offer stored earlier.
 */
#include "app/headless/BonusTaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/goods/zones/BaseActivationZone.h"
#include "game/interface/BonusRewardMenu.h"
#include "game/progression/bonus/BaseBonusWithGroundActivator.h"

namespace {

bool Pressable(const engine::Button* button) {
    return button && button->GetGameObject().ActiveInHierarchy() && button->Interactable();
}

bool OnTheFloor(const BaseBonusWithGroundActivator& bonus) {
    return bonus.CurrentPosition() && bonus.ActivationZone()->GetGameObject().ActiveInHierarchy();
}

} // namespace

BonusTaker::BonusTaker(engine::Scene& scene, std::uint32_t seed) : _random(seed) {
    for (const auto& object : scene.Objects()) {
        for (auto* bonus : object->GetComponents<BaseBonusWithGroundActivator>()) {
            _floor.push_back({bonus});
        }
        if (auto* menu = object->GetComponent<BonusRewardMenu>()) {
            _menus.push_back(menu);
        }
    }
}

// Each offer is weighed once, when it shows on the floor.
BaseActivationZone* BonusTaker::Offer() {
    BaseActivationZone* chosen = nullptr;
    for (Floor& floor : _floor) {
        if (!OnTheFloor(*floor.bonus)) {
            // Forgetting the spawn point makes a later offer at the same place count as new and
            // get its own choice.
            floor.weighedAt = nullptr;
            continue;
        }
        if (floor.weighedAt != floor.bonus->CurrentPosition()) {
            floor.weighedAt = floor.bonus->CurrentPosition();
            // Drawn once per offer, not per frame: with a fresh draw each frame, a refusal would
            // last five frames only once in 32 times.
            floor.take = std::bernoulli_distribution(0.5)(_random);
        }
        // The first accepted offer wins, but the loop goes on so that the later ones are weighed
        // too.
        if (floor.take && !chosen) {
            chosen = floor.bonus->ActivationZone();
        }
    }
    return chosen;
}

void BonusTaker::Answer() {
    // Runs before the clicks, so an effect started by a click below is counted at the next call.
    CountEffects();
    const bool wanted = Wanted();
    for (BonusRewardMenu* menu : _menus) {
        if (!menu->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        engine::Button* answer = wanted ? menu->ButtonReward() : menu->ButtonIntersition();
        if (Pressable(answer)) {
            answer->Click();
        }
    }
}

// The player stands on an offer it chose to take.
bool BonusTaker::Wanted() const {
    for (const Floor& floor : _floor) {
        if (floor.take && floor.weighedAt && OnTheFloor(*floor.bonus) &&
            floor.bonus->ActivationZone()->IsEntered()) {
            return true;
        }
    }
    return false;
}

// A grant starts the bonus's effect: each start and each end counts once.
void BonusTaker::CountEffects() {
    for (Floor& floor : _floor) {
        const bool running = floor.bonus->EffectRuns();
        _taken += running && !floor.running ? 1 : 0;
        _ended += !running && floor.running ? 1 : 0;
        floor.running = running;
    }
}
