#pragma once

#include "engine/assets/LoadContext.h"
#include "engine/core/Transform.h"
#include "game/goods/ConsumableType.h"

#include <nlohmann/json.hpp>

#include <vector>

class BaseStorage;
class Storage;

// One good a cashier handles: the storage or shelf it fills, where the good is fetched, the points
// walked to fetch it and where it is handed in.
class ConsumableWithPath {
  public:
    ConsumableType GetConsumableType() const { return _consumableType; }
    BaseStorage* GetStorage() const { return _storage; }
    Storage* ResourceStorage() const { return _resourceStorage; }
    const std::vector<engine::Transform*>& WayPoints() const { return _wayPoints; }
    engine::Transform* LoadPoint() const { return _loadPoint; }

    friend void ReadField(const nlohmann::json& j, ConsumableWithPath& value, engine::LoadContext& ctx);

  private:
    ConsumableType _consumableType = ConsumableType::Null;
    BaseStorage* _storage = nullptr;
    Storage* _resourceStorage = nullptr;
    std::vector<engine::Transform*> _wayPoints;
    engine::Transform* _loadPoint = nullptr;
};

void ReadField(const nlohmann::json& j, ConsumableWithPath& value, engine::LoadContext& ctx);
