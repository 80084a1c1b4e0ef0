#pragma once

#include "engine/routine/Routine.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/goods/registries/AvailableShelfs.h"
#include "game/staff/BaseWorkerAI.h"
#include "game/staff/ConsumableWithPath.h"
#include "game/staff/ITrader.h"

#include <memory>
#include <optional>
#include <vector>

class CashTableStorage;
class Order;
class OrderLoader;
class Storage;

// A hired cashier in one of two roles.
// Standing (`_withGathering` false) it keeps to its pose at a serving point: at a self-service
// checkout its presence lets the checkout serve; at a cash desk it fetches each customer's goods
// from the cash table and brings them to the counter, and polls the table while a line is short.
// Gathering (`_withGathering` true) it keeps the shop's shelves stocked: it picks a shelf, fetches
// that good, fills the shelf and throws leftovers away.
class Cashier : public BaseWorkerAI, public ITrader {
  public:
    bool WithGathering() const { return _withGathering; }
    engine::Transform* StandingWaitPoint() const { return _standingWaitPoint; }
    const std::vector<ConsumableWithPath>& StoragesWithPath() const { return _storagesWithPath; }
    OrderLoader* GetOrderLoader() const { return _orderLoader; }
    bool StoragesWithQueue() const { return _storagesWithQueue; }
    // The entry in hand: none for a cashier without entries.
    const ConsumableWithPath* CurrentStorage() const { return _currentStorage; }
    // The lines being served, unset before the first order.
    const std::optional<std::vector<Order*>>& Orders() const { return _orders; }
    // No entry names its storage: the registries fill them, at start or, for a shelf or machine
    // built later, once it registers.
    bool FindsShelvesAtStart() const;
    bool IsGatheringOrder() const { return _gatherFrromStorageCoroutine.IsAlive(); }

    void Constructor(AvailableStorages<Storage>& storages, AvailableShelfs& shelfs);
    // A standing cashier needs its pose; a gathering one a serving point whose signals it follows,
    // and entries it can reach.
    std::optional<FieldFault> Validate() const override;
    void Awake() override;
    void Start() override;

    // A customer at the desk got these lines; ignored while the cashier still carries goods.
    void MakeOrder(std::vector<Order*> orders);
    // A good came to the table: look again a jump time from now.
    void WaitTryGather();

    void TurnOnEvents() override;
    // Ignored while busy: the emptiest reachable shelf, or with `_storagesWithQueue` the one with
    // the longest line, is filled next.
    void SelectStorage() override;
    void TurnOffEvents() override;
    void GoToLoadPoint() override;
    void GoToTrashcan() override;
    void OnPutLastItem() override;
    void GoToWaitPoint() override;
    virtual void FindResource(ConsumableWithPath& entry);
    // The entry to fill next, or -1 when none is worth a trip.
    virtual int FindStorageWithMinimalCount();

    template <class B> static void Describe(B& t) {
        t.template Base<BaseWorkerAI>();
        t.Field("_withGathering", &Cashier::_withGathering)
            .Field("_standingWaitPoint", &Cashier::_standingWaitPoint)
            .Field("_storagesWithPath", &Cashier::_storagesWithPath)
            .Field("_orderLoader", &Cashier::_orderLoader)
            .Field("_storagesWithQueue", &Cashier::_storagesWithQueue)
            .Inject(&Cashier::Constructor);
    }

  protected:
    std::vector<ConsumableWithPath>& Entries() { return _storagesWithPath; }
    void SetCurrentStorage(ConsumableWithPath* entry) { _currentStorage = entry; }

  private:
    static constexpr float TURN_DURATION = 0.1f;

    std::optional<FieldFault> GatheringFault() const;
    void StartStanding();
    void StartGathering();
    void TurnToWaitPoint();
    CashTableStorage* CashTable() const;
    bool CheckAvailableResouces() const;
    void GatherOrder();
    engine::Routine GatherOrderCoroutine();
    bool TakeFromTable(const Order& line);
    void TryGather();
    void FollowNewStorages();
    template <class T> void OnStorageAdded(T& storage);
    // Moves the entries whose storages are now registered into the served ones; true when some came.
    bool TakeReadyEntries();
    static bool AwaitsStorages(const ConsumableWithPath& entry);
    // Fills the entry from the registries: the good's shelf, its output storage and their standing
    // points.
    void SetUpStorage(ConsumableWithPath& entry);
    void DropUnservableEntries();
    // An entry that still has no storage, way point or load point cannot be served: it is logged.
    bool IsServable(const ConsumableWithPath& entry) const;
    bool IsOrderable(ConsumableType type) const;
    bool Replaces(const ConsumableWithPath& entry, const ConsumableWithPath& pick) const;
    static int LineLength(const ConsumableWithPath& entry);
    StorageWithPath* CurrentPath() const override { return _currentStorage; }
    template <class Change> void ForEachSignal(Change change);

    bool _withGathering = false;
    engine::Transform* _standingWaitPoint = nullptr;
    std::vector<ConsumableWithPath> _storagesWithPath;
    // Entries to be filled from the registries whose shelf or machine is not built yet.
    std::vector<ConsumableWithPath> _awaitingEntries;
    OrderLoader* _orderLoader = nullptr;
    bool _storagesWithQueue = false;
    ConsumableWithPath* _currentStorage = nullptr;
    std::optional<std::vector<Order*>> _orders;
    CoroutineWrapper::CoroutineObject _gatherFrromStorageCoroutine{this,
                                                                   [this] { return GatherOrderCoroutine(); }};
    engine::WaitSeconds _gatherWaiter{0};
    std::unique_ptr<CoroutineWrapper::TimerWithProbability> _tryGatherTimer;
    std::unique_ptr<CoroutineWrapper::TimerWithProbability> _waitTimer;
    AvailableStorages<Storage>* _storages = nullptr;
    AvailableShelfs* _shelfs = nullptr;
};
