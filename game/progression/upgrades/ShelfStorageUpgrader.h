#pragma once

#include "game/progression/upgrades/BaseWorkerUpgrader.h"

class BaseStorage;

// The upgrader of a shelf storage and of the assistant hired to stock it. A storage created after
// its upgrader (a shelf built later) sizes itself to its stacks then, so it takes its capacity level
// again once created; its plate stays locked until then.
class ShelfStorageUpgrader final : public BaseWorkerUpgrader {
  public:
    BaseStorage* Storage() const { return _storage; }
    void Start() override;
    std::string BuildingKey() const override { return GetGameObject().Name() + "storage"; }
    std::string AssistantKey() const override { return GetGameObject().Name() + "assistant"; }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseWorkerUpgrader>();
        t.Field("_storage", &ShelfStorageUpgrader::_storage);
    }

  protected:
    IUpgradable* BuildingThing() const override;
    void SetUpThings() override;

  private:
    bool StorageCreated() const;
    void ApplyCapacityLevel();

    BaseStorage* _storage = nullptr;
};
