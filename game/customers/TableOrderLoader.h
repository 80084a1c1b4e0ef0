#pragma once

#include "game/customers/OrderLoader.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/storages/TableStorage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Consumer;
class HumanGatherer;
class TableOrdersView;

// A dining table. Diners are sent to its seats one by one; once the last of them sits, the table
// draws one order for all (each diner gets the same lines, the table's stock lines are those times
// the seats). Carriers put the goods on the table one per tick, the goods are shared out to the
// diners in turn, and half a second after the last one is served the diners are released.
// The table owns every line it draws or copies: the diners only hold them and drop them.
class TableOrderLoader : public OrderLoader {
  public:
    static constexpr const char* FIRST_TABLE_ORDER_KEY = "CompleteTablePart";

    TableStorage& Storage() const { return *_storage; }
    const std::vector<Order*>& FullOrders() const { return _fullOrders; }
    const std::vector<Order*>& Orders() const { return _orders; }
    const std::vector<Consumer*>& Diners() const { return _diners; }
    const std::vector<HumanGatherer*>& Carriers() const { return _carriers; }
    bool IsVip() const { return _isVip; }
    int Modifier() const { return _modifier; }
    int Seats() const { return _nededConsumersCount; }
    // A seat is reserved when a diner is sent here, so the table takes no more diners than seats.
    virtual bool IsAvailable() const;

    void Constructor(engine::PooledFactory<Order>& factory) { _orderFactory = &factory; }
    // Also a table top without seats or a missing bubble, which could never seat or show an order.
    std::optional<FieldFault> Validate() const override;
    void Awake() override;
    // Tables do not restart spawners on new goods; the seating dispatcher starts its own.
    void Start() override {}
    void BoostMoney(int coefficient) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // Reserves a seat for the diner and follows its walk there.
    void AddConsumer(Consumer& consumer);
    // A diner released by the table (it stood up): the last one leaving resets the table.
    void OnCompletedQuest(Consumer& consumer);
    // Every diner stands up.
    void FinishTrade();
    bool IsTradeAvaialble() const;
    // Whether the carrier holds a good that an open stock line still asks for.
    bool NeedsAnyOf(const HumanGatherer& carrier) const;

    template <class B> static void Describe(B& t) {
        t.template Base<OrderLoader>();
        t.Field("_view", &TableOrderLoader::_view)
            .Field("_storage", &TableOrderLoader::_storage)
            .Field("_finishTradeDelay", &TableOrderLoader::_finishTradeDelay)
            .Within(0)
            .Field("_isVip", &TableOrderLoader::_isVip)
            .Field("_modifier", &TableOrderLoader::_modifier)
            .Within(1)
            .Inject(&TableOrderLoader::Constructor);
    }

  protected:
    engine::Routine Trade() override;

  private:
    struct Seated {
        Consumer* diner;
        std::uint64_t arrival;
    };

    void OnConsumerArriving(Consumer& consumer);
    void Unhook(Consumer& consumer);
    // Draws the table's order; false when the generator had nothing to offer yet.
    bool GenerateOrders();
    std::vector<Order*> GenerateOrderCopy();
    Order& Line(const Order& like, int count);
    void TryOrder();
    void Seat();
    int DinersBoost() const;
    bool CanPlace(const HumanGatherer& carrier) const;
    // Puts what the carrier holds for the open lines, one item per tick; `placed` tells whether any came.
    engine::Routine Place(HumanGatherer& carrier, bool& placed);
    bool AllServed() const;
    void ResetTable();
    static void ReturnLines(std::vector<Order*>& lines);

    TableOrdersView* _view = nullptr;
    TableStorage* _storage = nullptr;
    float _finishTradeDelay = 0.5f;
    bool _isVip = false;
    int _modifier = 1;
    std::vector<Order*> _orders;
    std::vector<Order*> _fullOrders;
    // The lines handed to the diners after the first: the table gives them back too.
    std::vector<Order*> _copies;
    std::unique_ptr<CoroutineWrapper::Timer> _tradeDelayTimer;
    engine::PooledFactory<Order>* _orderFactory = nullptr;
    int _nededConsumersCount = 0;
    std::size_t _resourcePlaceCounter = 0;
    int _consumersCounter = 0;
    std::vector<Consumer*> _diners;
    std::vector<Seated> _arrivals;
    std::vector<HumanGatherer*> _carriers;
};
