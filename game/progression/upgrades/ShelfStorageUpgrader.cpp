#include "game/progression/upgrades/ShelfStorageUpgrader.h"

#include "engine/core/GameObject.h"
#include "game/goods/storages/BaseStorage.h"

IUpgradable* ShelfStorageUpgrader::BuildingThing() const {
    return _storage;
}

void ShelfStorageUpgrader::SetUpThings() {
    BaseWorkerUpgrader::SetUpThings();
    if (_storage && !_storage->GetGameObject().ActiveInHierarchy()) {
        _storage->CreatedEvent.Subscribe(this, &ShelfStorageUpgrader::ApplyCapacityLevel);
    }
}

void ShelfStorageUpgrader::ApplyCapacityLevel() {
    _storage->CreatedEvent.Unsubscribe(this, &ShelfStorageUpgrader::ApplyCapacityLevel);
    BuildingInfo().UpgradeCapacity(BuildingInfo().Model()._currentCapacityLevel);
}
