#pragma once

#include "engine/assets/LoadContext.h"
#include "game/goods/objects/ConsumableType.h"

#include <nlohmann/json.hpp>

#include <string>

// One good an order generator knows: its weight in the draw of order lines and its picture.
class ResourceProbability {
  public:
    ConsumableType GetConsumableType() const { return _consumableType; }
    float OrderPartProbability() const { return _orderPartProbability; }
    const std::string& Sprite() const { return _sprite; }

    friend void ReadField(const nlohmann::json& j, ResourceProbability& value, engine::LoadContext& ctx);

  private:
    ConsumableType _consumableType = ConsumableType::Null;
    float _orderPartProbability = 0;
    std::string _sprite;
};

void ReadField(const nlohmann::json& j, ResourceProbability& value, engine::LoadContext& ctx);
