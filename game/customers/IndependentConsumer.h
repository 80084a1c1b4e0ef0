#pragma once

#include "game/customers/Consumer.h"
#include "game/customers/OrderGenerator.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/goods/registries/AvailableOrderLoaders.h"
#include "game/goods/registries/AvailableShelfs.h"

#include <memory>
#include <optional>
#include <vector>

class BaseStorage;

// The self-service shopper: it draws its own order, walks from shelf to shelf one line at a time, then
// queues at the checkout with the shortest line and pays there. Whenever it finds no order, no shelf
// with room or no checkout with room, it retries every `_waitFreePlaceOnShelf` seconds.
class IndependentConsumer final : public Consumer {
  public:
    using Consumer::StartQuest;

    BaseStorage* Shelf() const { return _shelf; }
    bool IsRetrying() const { return _refinding.IsProcessing(); }

    void Constructor(OrderGenerator& generator, AvailableShelfs& shelfs, AvailableOrderLoaders& loaders);
    // Also a retry period that is not positive, which would never retry.
    std::optional<FieldFault> Validate() const override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnSpawned(engine::IPool& pool) override;
    void OnDespawned() override;
    // The checkout's call: the customer keeps the lines it shopped for and only learns where to pay.
    void StartQuest(std::vector<Order*> orders, ::MoneyStorage& moneyStorage) override;
    void GenerateOrders();
    void FindShelf();
    void GoTrade();

    template <class B> static void Describe(B& t) {
        t.template Base<Consumer>();
        t.Field("_waitFreePlaceOnShelf", &IndependentConsumer::_waitFreePlaceOnShelf)
            .Field("_stayOnQueue", &IndependentConsumer::_stayOnQueue)
            .Inject(&IndependentConsumer::Constructor);
    }

  private:
    static constexpr float WALK_TO_POSITION_DELAY = 1;

    // Retries every `_waitFreePlaceOnShelf` seconds until stopped. A repeating timer would not do:
    // it starts its next period after its action even when that action stopped it, so a customer
    // that found its place would leave and join again, last, at every period.
    engine::Routine RefindLoop();
    void Retry();
    // Queues at the shelf, or takes one of its standing points; false when it has no room.
    bool TakePlaceAt(BaseStorage& shelf);
    // Leaves the held shelf's line, wherever the customer stands in it, or gives its standing point back.
    void ReleaseShelf();
    // The registered checkout with room whose line is shortest, the later one on a tie; none without.
    IOrderLoader* ShortestLine() const;
    void ShowFirstLine();
    void WalkToPosition();

    float _waitFreePlaceOnShelf = 1;
    bool _stayOnQueue = true;
    OrderGenerator* _generator = nullptr;
    AvailableShelfs* _shelfs = nullptr;
    AvailableOrderLoaders* _loaders = nullptr;
    BaseStorage* _shelf = nullptr;
    engine::Transform* _position = nullptr;
    bool _started = false;
    CoroutineWrapper::CoroutineObject _refinding{this, [this] { return RefindLoop(); }};
    std::unique_ptr<CoroutineWrapper::Timer> _walkTimer;
};
