/*
 * Adds two conditions before the shared weighted draw: a full pool and active objects.
 */
#include "game/progression/bonus/SingleBonusChoiser.h"

#include "engine/core/GameObject.h"

void SingleBonusChoiser::Choise() {
    // Returning a bonus adds no duplicates, so equal sizes mean none is out.
    if (AvailableBonuses().size() != Bonuses().size()) {
        return;
    }
    std::vector<BaseBonus*> candidates;
    for (BaseBonus* bonus : AvailableBonuses()) {
        if (bonus->GetGameObject().ActiveInHierarchy()) {
            candidates.push_back(bonus);
        }
    }
    OfferOneOf(candidates);
}
