/*
 * Holds the base upgrader's start back while the storage is inactive, and applies the stored
 * capacity again once the storage reports its creation.
 */
#include "game/progression/upgrades/ShelfStorageUpgrader.h"

#include "engine/core/GameObject.h"
#include "game/goods/storages/BaseStorage.h"

IUpgradable* ShelfStorageUpgrader::BuildingThing() const {
    return _storage;
}

// Having no storage also counts as created, so SetUpThings dereferences the pointer only when it
// is set.
bool ShelfStorageUpgrader::StorageCreated() const {
    return !_storage || _storage->GetGameObject().ActiveInHierarchy();
}

void ShelfStorageUpgrader::SetUpThings() {
    BaseWorkerUpgrader::SetUpThings();
    if (!StorageCreated()) {
        _storage->CreatedEvent.Subscribe(this, &ShelfStorageUpgrader::ApplyCapacityLevel);
    }
}

void ShelfStorageUpgrader::ApplyCapacityLevel() {
    // Unsubscribed first, so the level is applied for one creation only.
    _storage->CreatedEvent.Unsubscribe(this, &ShelfStorageUpgrader::ApplyCapacityLevel);
    BuildingInfo().UpgradeCapacity(BuildingInfo().Model()._currentCapacityLevel);
    BuildingInfo().ShowPlate();
}

void ShelfStorageUpgrader::Start() {
    if (StorageCreated()) {
        BaseWorkerUpgrader::Start();
    }
}
