/*
 * Speeds up the machine as soon as the bonus is prepared, and sets its factor back to 1 on finish.
 */
#include "game/workplace/bonus/HappyBonus.h"

#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "game/goods/fabrics/BaseFabric.h"

namespace Tessary::Bonus {

void HappyBonus::Awake() {
    // The duration is replaced before the base Awake runs, so the base finds the effect's length
    // already there. Without an effect _duration keeps the value it had.
    if (_effects) {
        _duration = _effects->Duration();
    }
    WorkerBonus::Awake();
}

bool HappyBonus::Prepare() {
    const bool offered = WorkerBonus::Prepare();
    Activate();
    return offered;
}

void HappyBonus::Activate() {
    if (_effects) {
        _effects->GetGameObject().SetActive(true);
        _effects->Play();
    }
    if (_fabric) {
        _fabric->SetBonusFactor(_modifier);
    }
    WorkerBonus::Activate();
}

void HappyBonus::Finish() {
    WorkerBonus::Finish();
    if (_effects) {
        _effects->Stop();
        _effects->GetGameObject().SetActive(false);
    }
    if (_fabric) {
        _fabric->SetBonusFactor(1);
    }
}

} // namespace Tessary::Bonus
