#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "game/goods/objects/ConsumableType.h"

#include <string>

namespace Tessary::Audio {

// The two clips of one good: taken onto the player's stack and taken off it.
class ResourceSoundEffect final : public engine::Component {
  public:
    ConsumableType GetConsumableType() const { return _consumableType; }
    const std::string& InClip() const { return _inClip; }
    const std::string& OutClip() const { return _outClip; }

    static void Describe(engine::TypeBuilder<ResourceSoundEffect>& t) {
        t.Field("_consumableType", &ResourceSoundEffect::_consumableType)
            .Field("_inClip", &ResourceSoundEffect::_inClip)
            .Field("_outClip", &ResourceSoundEffect::_outClip);
    }

  private:
    ConsumableType _consumableType = ConsumableType::Null;
    std::string _inClip;
    std::string _outClip;
};

} // namespace Tessary::Audio
