/*
 * Takes a shopper from a drawn order to a place in a checkout's line. GenerateOrders hands the
 * lines to the base class and calls FindShelf, which holds a place at one shelf at a time and runs
 * again when the gatherer raises `CompletingOrderEvent`. With no line left open, GoTrade gives the
 * shelf up and joins a checkout, which later calls StartQuest with its money storage. At a dead
 * end `_refinding` re-enters through Retry, while `_shelf` and `_position` record what
 * ReleaseShelf must give back.
 */
#include "game/customers/IndependentConsumer.h"

#include "game/customers/ConsumersQueue.h"
#include "game/goods/gatherers/ConsumerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/BaseStorage.h"
#include "game/interface/ConsumerGathererView.h"

void IndependentConsumer::Constructor(OrderGenerator& generator, AvailableShelfs& shelfs,
                                      AvailableOrderLoaders& loaders) {
    _generator = &generator;
    _shelfs = &shelfs;
    _loaders = &loaders;
}

std::optional<FieldFault> IndependentConsumer::Validate() const {
    if (auto fault = Consumer::Validate()) {
        return fault;
    }
    // The negated comparison also rejects NaN, which `<= 0` would let through.
    if (!(_waitFreePlaceOnShelf > 0)) {
        return FieldFault{"_waitFreePlaceOnShelf", "must be above 0 s, or the customer never retries"};
    }
    return std::nullopt;
}

void IndependentConsumer::Awake() {
    Consumer::Awake();
    _walkTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { WalkToPosition(); }, WALK_TO_POSITION_DELAY);
}

// The first life starts at the first frame; later ones as the pool activates the customer.
void IndependentConsumer::Start() {
    Consumer::Start();
    GenerateOrders();
    // OnEnable draws nothing until this is set, so an enable before Start leaves the first order
    // to Start.
    _started = true;
}

void IndependentConsumer::OnEnable() {
    Consumer::OnEnable();
    if (_started) {
        GenerateOrders();
    }
}

void IndependentConsumer::OnSpawned(engine::IPool& pool) {
    Consumer::OnSpawned(pool);
    _gatherer->OnCustomerSpawned();
}

// A customer taken back mid-shopping must not stay in a shelf's line as a ghost.
void IndependentConsumer::OnDespawned() {
    // Retries, the delayed walk and the gatherer's event are cut off before the place is given up,
    // so none of them can send the customer to a shelf again.
    _refinding.Stop();
    _walkTimer->Stop();
    _gatherer->CompletingOrderEvent.Unsubscribe(this, &IndependentConsumer::FindShelf);
    ReleaseShelf();
    Consumer::OnDespawned();
}

void IndependentConsumer::StartQuest(std::vector<Order*>, ::MoneyStorage& moneyStorage) {
    _moneyStorage = &moneyStorage;
    _mover->GoalAchievingEvent.Subscribe(this, &Consumer::RotateToTrade);
    _cost = 0;
}

void IndependentConsumer::GenerateOrders() {
    if (!_orders.empty()) {
        return;
    }
    std::vector<Order*> lines = _generator->Generate();
    // A second draw can succeed where the first found nothing. With goods A and B of weight 1 each
    // and B at its limit of open lines, a draw of 1.5 yields no line but 0.5 yields A.
    if (lines.empty()) {
        lines = _generator->Generate();
    }
    if (lines.empty()) {
        _refinding.Start();
        return;
    }
    _refinding.Stop();
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnPanels(true, lines);
    }
    StartQuest(std::move(lines));
    // Subscribed twice, FindShelf would run twice per event, and the second run would give up the
    // place the first had just taken.
    if (!_gatherer->CompletingOrderEvent.Contains(this, &IndependentConsumer::FindShelf)) {
        _gatherer->CompletingOrderEvent.Subscribe(this, &IndependentConsumer::FindShelf);
    }
    FindShelf();
}

void IndependentConsumer::FindShelf() {
    _refinding.Stop();
    if (_orders.empty()) {
        _refinding.Start();
        return;
    }
    ReleaseShelf();
    // The first open line whose shelf has room wins. With lines at 2/2, 0/1 and 0/3, the first is
    // skipped, and the third is tried only if the second finds no place.
    for (const Order* line : _orders) {
        if (line->IsComplete()) {
            continue;
        }
        BaseStorage* shelf = _shelfs->Of(line->GetConsumableType());
        if (shelf && TakePlaceAt(*shelf)) {
            return;
        }
    }
    if (IsComplete()) {
        GoTrade();
    } else {
        _refinding.Start();
    }
}

bool IndependentConsumer::TakePlaceAt(BaseStorage& shelf) {
    if (_stayOnQueue) {
        if (!shelf.HasAvailableQueuePosition()) {
            return false;
        }
        ShowFirstLine();
        _shelf = &shelf;
        shelf.AddConsumer(*this);
        return true;
    }
    // A standing point taken here stays with the customer until ReleaseShelf hands it back through
    // AddPosition.
    engine::Transform* position = shelf.GetPosition();
    if (!position) {
        return false;
    }
    ShowFirstLine();
    _shelf = &shelf;
    _position = position;
    _walkTimer->Start();
    return true;
}

void IndependentConsumer::WalkToPosition() {
    if (_position) {
        _mover->MoveToTarget(_position);
    }
}

// Does nothing when no shelf is held, so FindShelf, GoTrade and OnDespawned can call it in any
// state and a standing point is not returned twice.
void IndependentConsumer::ReleaseShelf() {
    if (!_shelf) {
        return;
    }
    if (_stayOnQueue) {
        _shelf->RemoveConsumer(*this);
    } else if (_position) {
        _walkTimer->Stop();
        _shelf->AddPosition(*_position);
    }
    _shelf = nullptr;
    _position = nullptr;
}

void IndependentConsumer::ShowFirstLine() {
    if (ConsumerGathererView* view = _gatherer->View()) {
        view->TurnPanels(true, _orders);
        view->TurnPanel();
    }
}

void IndependentConsumer::GoTrade() {
    _refinding.Stop();
    _gatherer->CompletingOrderEvent.Unsubscribe(this, &IndependentConsumer::FindShelf);
    ReleaseShelf();
    ConsumerGathererView* view = _gatherer->View();
    if (view) {
        view->TurnPanels(false, {});
    }
    IOrderLoader* checkout = ShortestLine();
    // The lines stay complete, so each retry passes through FindShelf and comes back here until a
    // checkout has room.
    if (!checkout) {
        _refinding.Start();
        return;
    }
    if (view) {
        view->TurnCash();
    }
    checkout->AddConsumerInQueue(*this);
    _cost = 0;
}

IOrderLoader* IndependentConsumer::ShortestLine() const {
    IOrderLoader* shortest = nullptr;
    std::size_t fewest = 0;
    for (IOrderLoader* checkout : _loaders->Available()) {
        const ConsumersQueue& line = checkout->Queue();
        // `!shortest` lets the first line with room in whatever its length, since `fewest` starts
        // at 0. For lengths 2, 1, 1 the choice moves from the first to the second and ends on the
        // third.
        if (line.HasPlace() && (!shortest || line.Consumers().size() <= fewest)) {
            shortest = checkout;
            fewest = line.Consumers().size();
        }
    }
    return shortest;
}

engine::Routine IndependentConsumer::RefindLoop() {
    while (true) {
        co_await engine::WaitSeconds{_waitFreePlaceOnShelf};
        Retry();
    }
}

// Without lines a new order is drawn; with lines the customer looks for room again, and a customer
// whose lines are all complete looks for a checkout.
void IndependentConsumer::Retry() {
    if (_orders.empty()) {
        GenerateOrders();
    } else {
        FindShelf();
    }
}
