#pragma once

#include "engine/assets/LoadContext.h"
#include "game/goods/objects/ConsumableType.h"

#include <nlohmann/json.hpp>

namespace Tessary::Resources {

// How many objects of one good the player may carry at most.
class ResourceLimitation {
  public:
    ConsumableType Resource() const { return _resource; }
    int Count() const { return _count; }

    friend void ReadField(const nlohmann::json& j, ResourceLimitation& value, engine::LoadContext& ctx);

  private:
    ConsumableType _resource = ConsumableType::Null;
    int _count = 0;
};

void ReadField(const nlohmann::json& j, ResourceLimitation& value, engine::LoadContext& ctx);

} // namespace Tessary::Resources
