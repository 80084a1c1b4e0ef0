#pragma once

#include "game/goods/gatherers/GathererMarkers.h"
#include "game/goods/gatherers/HumanGatherer.h"

#include <vector>

class BaseFabric;

// A hired worker's carrier: it works with one good and only with the storages it was given.
class AssistantGatherer : public HumanGatherer {
  public:
    engine::Event<> GatherLastItemEvent;
    engine::Event<> PutLastItemEvent;
    engine::Event<> PutNotLastItemEvent;

    const std::vector<const BaseStorage*>& AvailableStorages() const { return _availableStorages; }
    ConsumableType GetConsumableType() const { return _consumableType; }
    void SetConsumableType(ConsumableType type) { _consumableType = type; }
    BaseFabric* Fabric() const { return _fabric; }
    void SetFabric(BaseFabric* fabric) { _fabric = fabric; }
    // How many items make a full load.
    int NeededCount() const { return _neededCount; }
    void SetNeededCount(int count) { _neededCount = count; }

    void Awake() override;
    void AddStorage(const BaseStorage& storage) { _availableStorages.push_back(&storage); }
    void Gather(BaseConsumableObject& consumable) override;
    bool Gather(BaseCarriedObject& carried) override;
    BaseCarriedObject* Put(ConsumableType type) override;
    BaseCarriedObject* PutEndObject() override;
    bool IsAvailable(const BaseStorage& storage, bool isLoadingToStorage) override;

    template <class B> static void Describe(B& t) { t.template Base<HumanGatherer>(); }

  protected:
    bool IsListed(const BaseStorage& storage) const;

  private:
    BaseCarriedObject* ReportPut(BaseCarriedObject* given);

    std::vector<const BaseStorage*> _availableStorages;
    ConsumableType _consumableType = ConsumableType::Null;
    BaseFabric* _fabric = nullptr;
    int _neededCount = 0;
};

// A waiter carries any good of the storages it was given.
class WaiterGatherer final : public AssistantGatherer {
  public:
    bool IsAvailable(const BaseStorage& storage, bool isLoadingToStorage) override;

    template <class B> static void Describe(B& t) { t.template Base<AssistantGatherer>(); }
};

// The thief: a worker that takes money.
class ThiefGatherer final : public AssistantGatherer, public IMoneyGatherer {
  public:
    template <class B> static void Describe(B& t) { t.template Base<AssistantGatherer>(); }
};
