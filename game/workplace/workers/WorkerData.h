#pragma once

#include "engine/core/Component.h"
#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/workplace/bonus/HappyBonus.h"

#include <optional>

#include <string>
#include <vector>

namespace engine {
class Image;
class ParticleSystem;
} // namespace engine

namespace Tessary::NPC {

// A seated worker's tuning: its seat, its coffee effect (whose duration is the length of coffee
// work), the boost of coffee work, its happy bonus, the smiles of its bubble and the bubble.
class WorkerData : public engine::Component {
  public:
    engine::Transform* WorkPoint() const { return _workPoint; }
    void SetWorkPoint(engine::Transform* point) { _workPoint = point; }
    engine::ParticleSystem* Effects() const { return _effects; }
    float SpeedUpgradeCoefficient() const { return _speedUpgradeCoefficient; }
    // None when the scene gives the worker no happy bonus.
    Bonus::HappyBonus* HappyBonus() const { return _happyBonus; }
    void SetHappyBonus(Bonus::HappyBonus* bonus) { _happyBonus = bonus; }
    float HappySpeedUpgradeCoefficient() const;
    engine::ParticleSystem* HappyEffects() const;
    const std::vector<std::string>& GoToiletSmiles() const { return _goToiletSmiles; }
    const std::vector<std::string>& GoWorkSmiles() const { return _goWorkSmiles; }
    engine::Image* IconImage() const { return _iconImage; }
    // A bubble picks a smile at random from each list.
    std::optional<FieldFault> Validate() const;

    template <class B> static void Describe(B& t) {
        t.Field("_workPoint", &WorkerData::_workPoint)
            .Field("_effects", &WorkerData::_effects)
            .Field("_speedUpgradeCoefficient", &WorkerData::_speedUpgradeCoefficient)
            .Field("_happyBonus", &WorkerData::_happyBonus)
            .Field("_goToiletSmiles", &WorkerData::_goToiletSmiles)
            .Field("_goWorkSmiles", &WorkerData::_goWorkSmiles)
            .Field("_iconImage", &WorkerData::_iconImage);
    }

  private:
    engine::Transform* _workPoint = nullptr;
    engine::ParticleSystem* _effects = nullptr;
    float _speedUpgradeCoefficient = 1;
    Bonus::HappyBonus* _happyBonus = nullptr;
    std::vector<std::string> _goToiletSmiles;
    std::vector<std::string> _goWorkSmiles;
    engine::Image* _iconImage = nullptr;
};

} // namespace Tessary::NPC
