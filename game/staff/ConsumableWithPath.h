#pragma once

#include "game/goods/objects/ConsumableType.h"
#include "game/staff/StorageWithPath.h"

// One good a cashier handles: the storage or shelf it fills, where the good is fetched, the points
// walked to fetch it and where it is handed in.
class ConsumableWithPath : public StorageWithPath {
  public:
    ConsumableType GetConsumableType() const { return _consumableType; }
    // Worth a trip: a loop finds goods in the field, a single stop needs a source that holds some.
    bool IsAvailable() const;
    // Goods lie in the field, or the source holds some.
    bool SourceHasGoods() const;

    friend void ReadField(const nlohmann::json& j, ConsumableWithPath& value, engine::LoadContext& ctx);

  private:
    ConsumableType _consumableType = ConsumableType::Null;
};

void ReadField(const nlohmann::json& j, ConsumableWithPath& value, engine::LoadContext& ctx);
