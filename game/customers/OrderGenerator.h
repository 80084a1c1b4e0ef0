#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/inject/Pool.h"
#include "game/customers/Order.h"
#include "game/customers/OrderDraws.h"
#include "game/customers/ResourceProbability.h"
#include "game/goods/registries/AvailableConsumables.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Builds customers' orders at random from the goods that became available in the scene so far: a
// weighted choice of goods, at most `_maxResourceCountOnLevel` unfinished lines of one good in the
// scene, and the newest good pushed into the next order.
class OrderGenerator : public engine::Component {
  public:
    using Lines = std::vector<Order*>;

    // A known good was reported available.
    engine::Event<> FinishAddConsumableEvent;

    const std::vector<ResourceProbability>& ResourceProbabilities() const { return _resourceProbabilities; }
    const std::vector<ConsumableType>& AvailableConsumables() const { return _availableConsumables; }
    const std::map<ConsumableType, std::string>& AllConsumablesSprites() const {
        return _allConsumablesSprites;
    }
    const std::map<ConsumableType, float>& AllConsumables() const { return _allConsumables; }
    // Lines handed out and not yet back in their pool.
    const std::vector<Order*>& OrdersInScene() const { return _ordersInScene; }

    void Constructor(engine::PooledFactory<Order>& factory, ::AvailableConsumables& availableConsumables);
    // Replaces the engine's random draws, for a scene that replays fixed ones.
    void SetDraws(OrderDraws& draws) { _draws = &draws; }

    void Awake() override;
    void Start() override;

    void AddConsumable(ConsumableType good);
    // The full random order; possibly empty or shorter than drawn when goods are missing or capped.
    virtual Lines Generate();
    // A one-line order of the good, past the cap and the newest good.
    virtual Lines Generate(ConsumableType good) { return Generate(good, 1); }
    virtual Lines Generate(ConsumableType good, int modifier);

    template <class B> static void Describe(B& t) {
        t.Field("_minResourceCount", &OrderGenerator::_minResourceCount)
            .Field("_maxRecourceCount", &OrderGenerator::_maxRecourceCount)
            .Field("_maxVarientCount", &OrderGenerator::_maxVarientCount)
            .Field("_maxResourceCountOnLevel", &OrderGenerator::_maxResourceCountOnLevel)
            .Field("_resourceProbabilities", &OrderGenerator::_resourceProbabilities)
            .Field("_startConsumables", &OrderGenerator::_startConsumables)
            .Inject(&OrderGenerator::Constructor);
    }

  protected:
    // The good at draw `r` of total `total`, walking `candidates` from the running sum `sum`; the pick
    // leaves the candidates. Null when the walk ends without one.
    virtual ConsumableType CalculateConsumable(std::vector<ConsumableType>& candidates, float total, float r,
                                               float sum);
    virtual bool AddOrderToResult(Lines& result, Order& line);
    virtual void SetUpOrder(int modifier, Lines& result, ConsumableType good, Order& line);

    // The first candidate whose running sum reaches `r`, from `from` on; its index, or the size.
    std::size_t Reach(const std::vector<ConsumableType>& candidates, std::size_t from, float r,
                      float& sum) const;
    float WeightOf(ConsumableType good) const;
    int DrawCount(int modifier);
    void SetPicture(ConsumableType good, Order& line) const;
    Order& CreateOrder(ConsumableType good);

  private:
    bool Offers(ConsumableType good) const;
    int OpenLinesOf(ConsumableType good) const;
    void Forget(Order& line);

    int _minResourceCount = 1;
    int _maxRecourceCount = 4;
    int _maxVarientCount = 4;
    int _maxResourceCountOnLevel = 3;
    std::vector<ResourceProbability> _resourceProbabilities;
    std::vector<ConsumableType> _startConsumables;
    std::vector<Order*> _ordersInScene;
    std::map<ConsumableType, float> _allConsumables;
    std::map<ConsumableType, std::string> _allConsumablesSprites;
    std::vector<ConsumableType> _availableConsumables;
    engine::PooledFactory<Order>* _factory = nullptr;
    ::AvailableConsumables* _allAvailableConsumables = nullptr;
    std::unique_ptr<OrderDraws> _ownDraws;
    OrderDraws* _draws = nullptr;
    float _partsProbsSum = 0;

  protected:
    ConsumableType _nextConsumable = ConsumableType::Null;
};

// Puts big goods first and asks exactly two items a line until the quest's shelf step is done.
class OrderGenBigConsumablesOrderGenerator final : public OrderGenerator {
  public:
    static constexpr const char* SHELF_STEP_DONE = "CompleteShelfStoragePart";

    template <class B> static void Describe(B& t) {
        t.template Base<OrderGenerator>();
        t.Field("_bigConsumables", &OrderGenBigConsumablesOrderGenerator::_bigConsumables);
    }

  protected:
    bool AddOrderToResult(Lines& result, Order& line) override;
    void SetUpOrder(int modifier, Lines& result, ConsumableType good, Order& line) override;

  private:
    std::vector<ConsumableType> _bigConsumables;
};

// No cap of open lines per good and no newest good pushed into orders.
class UnlimitedOrderGenerator final : public OrderGenerator {
  protected:
    ConsumableType CalculateConsumable(std::vector<ConsumableType>& candidates, float total, float r,
                                       float sum) override;
};
