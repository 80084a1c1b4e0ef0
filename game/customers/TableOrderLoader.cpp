/*
 * Runs a table whose diners share one order. Diners are listed when sent here and counted as they
 * arrive; once the count matches the list, an order is drawn, each diner gets its own lines and
 * the table keeps the totals. Carriers entering the trigger fill the table towards those totals,
 * and the same trade routine then deals the goods out to the diners in turn. A finished meal
 * starts a delay timer that completes the diners' quests, and the departure of the last one
 * returns the lines and resets the table.
 */
#include "game/customers/TableOrderLoader.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/customers/Consumer.h"
#include "game/customers/OrderGenerator.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/gatherers/PlayerGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/interface/TableOrdersView.h"
#include "game/staff/Waiter.h"

#include <algorithm>

namespace {
bool Holds(const std::vector<Consumer*>& list, const Consumer& consumer) {
    return std::find(list.begin(), list.end(), &consumer) != list.end();
}
} // namespace

std::optional<FieldFault> TableOrderLoader::Validate() const {
    if (auto fault = OrderLoader::Validate()) {
        return fault;
    }
    if (!_storage) {
        return FieldFault{"_storage", "is empty: the diners' goods would have nowhere to lie"};
    }
    if (_storage->UsagePositions().empty()) {
        return FieldFault{"_storage", "has no usage positions: the table would have no seats"};
    }
    if (!_view) {
        return FieldFault{"_view", "is empty: the table's order could not be shown"};
    }
    return std::nullopt;
}

void TableOrderLoader::Awake() {
    // The base call runs this class's Validate, which is virtual, so `_view` and `_storage` are
    // checked before their use below.
    OrderLoader::Awake();
    _view->TurnPanels(false);
    _tradeDelayTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { FinishTrade(); }, _finishTradeDelay);
    // One diner per usage position. This number limits the list of diners, multiplies the order
    // and tells when carriers may start serving.
    _nededConsumersCount = static_cast<int>(_storage->UsagePositions().size());
}

// Diners still walking are listed already, so they count against the seats too.
bool TableOrderLoader::IsAvailable() const {
    return GetGameObject().ActiveInHierarchy() && _storage->HasAvailableUsagePosition() &&
           static_cast<int>(_diners.size()) < _nededConsumersCount;
}

// A coefficient above 1 replaces `_modifier` and is not multiplied by it: 3 gives 3 whatever the
// modifier, while 1 gives the modifier.
int TableOrderLoader::DinersBoost() const {
    return BoostMoneyCoefficient() > 1 ? BoostMoneyCoefficient() : _modifier;
}

void TableOrderLoader::BoostMoney(int coefficient) {
    // Comes first, because it stores the coefficient that DinersBoost reads in the loop.
    OrderLoader::BoostMoney(coefficient);
    for (Consumer* diner : _diners) {
        diner->SetMoneyBost(static_cast<float>(DinersBoost()));
    }
}

// The arrival is followed before the diner is sent walking, so a diner already at its seat counts.
void TableOrderLoader::AddConsumer(Consumer& consumer) {
    _diners.push_back(&consumer);
    InvokeStartQuestEvent();
    Consumer* diner = &consumer;
    // The token is kept in `_arrivals`, as Unhook needs it to remove this lambda.
    std::uint64_t token =
        consumer.Mover().GoalAchievingEvent.Subscribe([this, diner] { OnConsumerArriving(*diner); });
    _arrivals.push_back({diner, token});
}

void TableOrderLoader::Unhook(Consumer& consumer) {
    consumer.GoingPayEvent.Unsubscribe(this, &TableOrderLoader::OnCompletedQuest);
    auto seated = std::find_if(_arrivals.begin(), _arrivals.end(),
                               [&consumer](const Seated& s) { return s.diner == &consumer; });
    if (seated != _arrivals.end()) {
        consumer.Mover().GoalAchievingEvent.Unsubscribe(seated->arrival);
        _arrivals.erase(seated);
    }
}

void TableOrderLoader::OnConsumerArriving(Consumer& consumer) {
    // Unhooked at the first arrival, so a later walk, such as the one to the checkout, is not
    // counted as another diner seated.
    Unhook(consumer);
    ++_consumersCounter;
    // Compared with the diners listed so far, not with the seats: a diner who arrives while alone
    // on the list gets an order at once, and Seat runs again when the next one arrives.
    if (_consumersCounter == static_cast<int>(_diners.size())) {
        TryOrder();
    }
}

// With no good to offer yet the diners wait seated; the order is drawn again when goods appear.
void TableOrderLoader::TryOrder() {
    // Dropped on each call and renewed only after an empty draw, so the handler is never
    // subscribed twice.
    OrderGenerator()->FinishAddConsumableEvent.Unsubscribe(this, &TableOrderLoader::TryOrder);
    if (_diners.empty() || _consumersCounter < static_cast<int>(_diners.size())) {
        return;
    }
    // An order drawn for earlier diners is kept when another joins them.
    if (_orders.empty() && !GenerateOrders()) {
        OrderGenerator()->FinishAddConsumableEvent.Subscribe(this, &TableOrderLoader::TryOrder);
        return;
    }
    Seat();
}

void TableOrderLoader::Seat() {
    // Seat can run several times for one order, so the copies of the previous run go back first.
    ReturnLines(_copies);
    for (Consumer* diner : _diners) {
        // The first diner holds the drawn lines themselves and the others hold copies, so each
        // counts its own progress.
        std::vector<Order*> lines = diner == _diners.front() ? _orders : GenerateOrderCopy();
        diner->StartQuest(std::move(lines), *MoneyStorage());
        if (!diner->GoingPayEvent.Contains(this, &TableOrderLoader::OnCompletedQuest)) {
            diner->GoingPayEvent.Subscribe(this, &TableOrderLoader::OnCompletedQuest);
        }
        diner->SetMoneyBost(static_cast<float>(DinersBoost()));
    }
    int total = 0;
    for (const Order* line : _fullOrders) {
        total += line->Count();
    }
    _storage->StartMeal(total);
    _storage->SetOrders(&_fullOrders);
    _view->TurnPanels(true, _fullOrders);
    // Waiting waiters learn of the new order.
    InvokeStartQuestEvent();
    // A carrier that walked in while seats were still empty stands at the table already: it would
    // not walk in again to be served.
    if (IsTradeAvaialble() && !Routine().IsAlive()) {
        Routine().Start();
    }
}

bool TableOrderLoader::GenerateOrders() {
    ReturnLines(_orders);
    _orders = OrderGenerator()->Generate();
    if (_orders.empty()) {
        return false;
    }
    engine::Preferences& prefs = GetEngine().Prefs();
    // The first table order recorded in the preferences has its first line cut to one item. This
    // comes after the empty check, so a failed draw does not use it up, and before the totals, so
    // they follow the cut.
    if (prefs.GetInt(FIRST_TABLE_ORDER_KEY, 0) == 0) {
        prefs.SetInt(FIRST_TABLE_ORDER_KEY, 1);
        _orders.front()->SetCount(1);
    }
    ReturnLines(_fullOrders);
    for (const Order* line : _orders) {
        // With 4 seats, drawn lines of 2 and 1 items become table lines of 8 and 4, and Seat
        // starts a meal of 12.
        _fullOrders.push_back(&Line(*line, line->Count() * _nededConsumersCount));
    }
    return true;
}

std::vector<Order*> TableOrderLoader::GenerateOrderCopy() {
    std::vector<Order*> copy;
    for (const Order* line : _orders) {
        copy.push_back(&Line(*line, line->Count()));
    }
    // Remembered here because the diners only let go of their lines and never return them.
    _copies.insert(_copies.end(), copy.begin(), copy.end());
    return copy;
}

Order& TableOrderLoader::Line(const Order& like, int count) {
    Order& line = _orderFactory->Create();
    // Every value is written, since a pooled line may still hold those of its last use.
    line.SetConsumableType(like.GetConsumableType());
    line.SetSprite(like.Sprite());
    line.SetCount(count);
    line.SetCurrentCount(0);
    return line;
}

// A completed line wants nothing more, and while no order is out the answer is false for every
// carrier.
bool TableOrderLoader::NeedsAnyOf(const HumanGatherer& carrier) const {
    return std::any_of(_fullOrders.begin(), _fullOrders.end(), [&carrier](const Order* line) {
        return !line->IsComplete() && carrier.Stack().HasItemOfType(line->GetConsumableType());
    });
}

// Serving waits for a full table, unlike ordering: with 4 seats and 3 arrivals, carriers stand by.
bool TableOrderLoader::IsTradeAvaialble() const {
    return !_carriers.empty() && _consumersCounter >= _nededConsumersCount;
}

// Only the player and waiters serve tables; a waiter with nothing wanted here is sent on.
void TableOrderLoader::OnTriggerEnter(engine::Collider& other) {
    auto* carrier = other.GetComponent<HumanGatherer>();
    if (!carrier || (!dynamic_cast<PlayerGatherer*>(carrier) && !dynamic_cast<WaiterGatherer*>(carrier))) {
        return;
    }
    if (!NeedsAnyOf(*carrier)) {
        if (auto* waiter = carrier->GetComponent<::Waiter>()) {
            waiter->ChangeTable();
        }
        return;
    }
    if (std::find(_carriers.begin(), _carriers.end(), carrier) == _carriers.end()) {
        _carriers.push_back(carrier);
    }
    if (IsTradeAvaialble()) {
        Routine().Start();
    }
}

void TableOrderLoader::OnTriggerExit(engine::Collider& other) {
    if (auto* carrier = other.GetComponent<HumanGatherer>()) {
        // The routine is not stopped, so goods already on the table still reach the diners;
        // CanPlace ends the turn of a carrier no longer listed.
        std::erase(_carriers, carrier);
    }
}

bool TableOrderLoader::CanPlace(const HumanGatherer& carrier) const {
    return !_storage->IsFull() && !carrier.Stack().IsEmpty() &&
           std::find(_carriers.begin(), _carriers.end(), &carrier) != _carriers.end();
}

// A pass that placed nothing ends the carrier's turn: what it still holds is surplus for this table,
// and passing again without a wait would never end. The line counts the good while it is handed
// over, so a waiter hearing of the hand-over sees the line as it will be; a carrier that holds the
// good but gives none (hands locked) takes the count back and only ends the pass.
engine::Routine TableOrderLoader::Place(HumanGatherer& carrier, bool& placed) {
    for (Order* line : _fullOrders) {
        ConsumableType type = line->GetConsumableType();
        while (!line->IsComplete() && carrier.Stack().HasItemOfType(type) && !_storage->IsFull()) {
            // Asked again for each item, as carriers and diners may have gone during the wait.
            if (_carriers.empty() || _diners.empty()) {
                co_return;
            }
            line->Increment();
            BaseCarriedObject* item = carrier.Put(type);
            if (!item) {
                line->SetCurrentCount(line->CurrentCount() - 1);
                co_return;
            }
            _storage->PushObject(*item, _storage->JumpPower(), _storage->JumpTime());
            _view->UpdatePanels(_fullOrders);
            placed = true;
            co_await Waiter();
        }
        _view->UpdatePanels(_fullOrders);
    }
}

bool TableOrderLoader::AllServed() const {
    return std::all_of(_diners.begin(), _diners.end(), [](const Consumer* d) { return d->IsComplete(); });
}

engine::Routine TableOrderLoader::Trade() {
    // Carriers may enter or leave while the routine is suspended, which would invalidate iterators
    // into `_carriers`. One entering meanwhile is not part of this pass.
    std::vector<HumanGatherer*> snapshot = _carriers;
    for (HumanGatherer* carrier : snapshot) {
        // Starts true only to let the first pass run.
        bool placed = true;
        while (placed && CanPlace(*carrier)) {
            placed = false;
            co_await Place(*carrier, placed);
        }
    }
    std::vector<CarriedObjectsStack*> stacks = _storage->Stacks();
    auto onTable = [&stacks] {
        return std::any_of(stacks.begin(), stacks.end(),
                           [](const CarriedObjectsStack* s) { return !s->IsEmpty(); });
    };
    while (onTable() && !_diners.empty() && !AllServed()) {
        BaseCarriedObject* item = _storage->GetObject();
        if (!item) {
            break;
        }
        // The remainder is taken again here because diners may have left since the counter was
        // stored: with the counter at 2 and 2 diners left, the first is served. The counter
        // outlives the routine, so the next run goes on where this one stopped.
        _diners[_resourcePlaceCounter % _diners.size()]->AddConsumable(*item);
        InvokeAddConsumableEvent();
        co_await Waiter();
        // Without diners the remainder below would divide by zero.
        if (_diners.empty()) {
            co_return;
        }
        _resourcePlaceCounter = (_resourcePlaceCounter + 1) % _diners.size();
    }
    // The meal also ends when the table has received its full order, even if some diner is not
    // complete.
    bool stocked =
        std::all_of(_fullOrders.begin(), _fullOrders.end(), [](const Order* l) { return l->IsComplete(); });
    // Both tests hold for empty lists, so the check for diners keeps an empty table from starting
    // the timer.
    if (!_diners.empty() && (AllServed() || stocked)) {
        _tradeDelayTimer->Start();
    }
}

void TableOrderLoader::FinishTrade() {
    // Iterates over a copy, because CompleteQuest can raise the going-pay event, whose handler
    // erases the diner from `_diners`.
    std::vector<Consumer*> diners = _diners;
    for (Consumer* diner : diners) {
        diner->CompleteQuest();
    }
}

void TableOrderLoader::OnCompletedQuest(Consumer& consumer) {
    if (!Holds(_diners, consumer) || !consumer.IsComplete()) {
        return;
    }
    Unhook(consumer);
    std::erase(_diners, &consumer);
    if (_diners.empty()) {
        ResetTable();
    }
}

void TableOrderLoader::ResetTable() {
    _view->TurnPanels(false);
    // The storage was given the address of `_fullOrders`, so the meal ends before those lines are
    // returned.
    _storage->EndMeal();
    _consumersCounter = 0;
    ReturnLines(_orders);
    ReturnLines(_copies);
    ReturnLines(_fullOrders);
    _resourcePlaceCounter = 0;
    _tradeDelayTimer->Stop();
    OrderGenerator()->FinishAddConsumableEvent.Unsubscribe(this, &TableOrderLoader::TryOrder);
    InvokeCompleteQuestEvent();
}

void TableOrderLoader::ReturnLines(std::vector<Order*>& lines) {
    std::vector<Order*> returned;
    // The list is emptied before the first line goes back, so code reached from ReturnToPool finds
    // no returned line in it.
    returned.swap(lines);
    for (Order* line : returned) {
        line->ReturnToPool();
    }
}
