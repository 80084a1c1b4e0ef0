#pragma once

#include "game/workplace/bonus/WorkerBonus.h"

class BaseFabric;

namespace engine {
class ParticleSystem;
}

namespace Tessary::Room {
class BaseRoom;
}

namespace Tessary::Bonus {

// The boost of a worker back from the toilet: the room's machine runs `_modifier` times faster for
// the length of its effect. It is offered and granted at once.
class HappyBonus : public WorkerBonus {
  public:
    engine::ParticleSystem* Effects() const { return _effects; }
    float Modifier() const { return _modifier; }
    BaseFabric* Fabric() const { return _fabric; }

    // The effect's length is the bonus's.
    void Awake() override;
    bool Prepare() override;
    void Activate() override;
    void Finish() override;

    template <class B> static void Describe(B& t) {
        t.template Base<WorkerBonus>();
        t.Field("_room", &HappyBonus::_room)
            .Field("_effects", &HappyBonus::_effects)
            .Field("_modifier", &HappyBonus::_modifier)
            .Within(0)
            .Field("_fabric", &HappyBonus::_fabric);
    }

  protected:
    Room::BaseRoom* _room = nullptr;
    engine::ParticleSystem* _effects = nullptr;
    float _modifier = 1.5f;
    BaseFabric* _fabric = nullptr;
};

} // namespace Tessary::Bonus
