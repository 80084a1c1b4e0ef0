/*
 * Supplies neutral values where a worker has no happy bonus, and checks that both smile lists are
 * filled. Only the first fault is returned: with both lists empty, the toilet one.
 */
#include "game/workplace/workers/WorkerData.h"

#include "game/workplace/bonus/HappyBonus.h"

namespace Tessary::NPC {

float WorkerData::HappySpeedUpgradeCoefficient() const {
    Bonus::HappyBonus* bonus = HappyBonus();
    // A factor of 1 keeps the animator at its normal speed.
    return bonus ? bonus->Modifier() : 1;
}

engine::ParticleSystem* WorkerData::HappyEffects() const {
    Bonus::HappyBonus* bonus = HappyBonus();
    return bonus ? bonus->Effects() : nullptr;
}

std::optional<FieldFault> WorkerData::Validate() const {
    if (_goToiletSmiles.empty()) {
        return FieldFault{"_goToiletSmiles",
                          "is empty: the bubble of a worker in the toilet line has no smile"};
    }
    if (_goWorkSmiles.empty()) {
        return FieldFault{"_goWorkSmiles", "is empty: the bubble of a worker walking back has no smile"};
    }
    return std::nullopt;
}

} // namespace Tessary::NPC
