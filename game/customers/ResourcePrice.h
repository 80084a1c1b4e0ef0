#pragma once

#include "engine/assets/LoadContext.h"
#include "game/goods/objects/ConsumableType.h"

#include <nlohmann/json.hpp>

// What the delivery car pays for one item of a good.
class ResourcePrice {
  public:
    ConsumableType GetConsumableType() const { return _type; }
    int Price() const { return _price; }

    friend void ReadField(const nlohmann::json& j, ResourcePrice& value, engine::LoadContext& ctx);

  private:
    ConsumableType _type = ConsumableType::Null;
    int _price = 0;
};

void ReadField(const nlohmann::json& j, ResourcePrice& value, engine::LoadContext& ctx);
