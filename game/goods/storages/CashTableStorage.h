#pragma once

#include "game/foundation/SceneCheck/SceneRules.h"
#include "game/goods/storages/BaseStorage.h"

#include <optional>
#include <vector>

class PartCashTableStorage;

// The counter of a cash desk: every good its cashier may need lies here, each fed through a part of
// its own whose stacks the table shares. The table counts what lies on it; its capacity refuses
// nothing, the parts do. Objects never fold into each other here, since the cashier takes them out
// one by one.
class CashTableStorage : public BaseStorage {
  public:
    // A good was laid on the table: the desk's cashier may have work.
    engine::Event<> TablePushEvent;

    const std::vector<PartCashTableStorage*>& PartsStorage() const { return _partsStorage; }
    // One part per good, each with stacks: a second part of a good would never be filled.
    std::optional<FieldFault> Validate() const;

    void Awake() override;
    void OnDestroy() override;
    bool IsEmpty() const override;
    CarriedObjectsStack* GetCurrentStackForPush() override;
    bool PushObject(BaseCarriedObject& carried, float jumpForce, float time) override;
    void UpgradeSpeed(float) override {}
    // Every part takes the capacity; the table's own grows by their sum at each upgrade.
    void UpgradeCapacity(int capacityValue) override;
    void SetCounterText(const std::string&) override {}

    bool HasItemOf(ConsumableType type) const;
    int GetCountOf(ConsumableType type) const;
    // The topmost item of that good from the last stack holding one, now the caller's, or none.
    BaseCarriedObject* GetObjectOf(ConsumableType type);
    // The table's stacks: its own and its parts', each start point once.
    const std::vector<CarriedObjectsStack*>& TableStacks() const { return _tableStacks; }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseStorage>();
        t.Field("_partsStorage", &CashTableStorage::_partsStorage);
    }

    using BaseStorage::PushObject;

  private:
    PartCashTableStorage* PartOf(ConsumableType type) const;
    bool BelongsTo(const CarriedObjectsStack& stack, const PartCashTableStorage& part) const;

    std::vector<PartCashTableStorage*> _partsStorage;
    PartCashTableStorage* _resourceStorage = nullptr;
    std::vector<CarriedObjectsStack*> _tableStacks;
    std::vector<std::uint64_t> _placeTokens;
};
