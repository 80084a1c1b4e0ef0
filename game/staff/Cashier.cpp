/*
 * Drives a worker through trips that fetch goods and hand them in, in one of two roles chosen by
 * `_withGathering`. Awake checks the setup and builds the timers, then Start begins the role. The
 * standing role follows orders: MakeOrder walks to the fetch point, a coroutine takes goods from
 * the table, GoToLoadPoint carries them over, and two chained timers look again. The gathering
 * role follows events: SelectStorage picks an entry, FindResource walks to its source, and after
 * delivery GoToTrashcan or ResumeWork decides what comes next. `_currentStorage` points into
 * `_storagesWithPath`, so code that grows that vector must set the pointer anew.
 */
#include "game/staff/Cashier.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/customers/ConsumersQueue.h"
#include "game/customers/Order.h"
#include "game/customers/OrderGenerator.h"
#include "game/customers/OrderLoader.h"
#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/objects/BaseCarriedObject.h"
#include "game/goods/storages/CashTableStorage.h"
#include "game/goods/storages/Storage.h"

#include <algorithm>
#include <string>

void Cashier::Constructor(AvailableStorages<Storage>& storages, AvailableShelfs& shelfs) {
    _storages = &storages;
    _shelfs = &shelfs;
}

// One entry that names its storage is enough to make this false for the whole list, and PathFault
// then faults the entries that name none. An empty list gives true.
bool Cashier::FindsShelvesAtStart() const {
    return std::none_of(_storagesWithPath.begin(), _storagesWithPath.end(),
                        [](const ConsumableWithPath& entry) { return entry.GetStorage() != nullptr; });
}

std::optional<FieldFault> Cashier::Validate() const {
    if (_withGathering) {
        if (auto fault = GatheringFault()) {
            return fault;
        }
    } else if (!_standingWaitPoint) {
        return FieldFault{"_standingWaitPoint", "is empty: the cashier has nowhere to stand"};
    }
    // The base check runs last, so a fault of the role is reported before a missing walker or
    // carrier.
    return BaseWorkerAI::Validate();
}

// Entries found at start by the registries are checked when they are found; entries set in the
// scene must be servable as they are.
std::optional<FieldFault> Cashier::GatheringFault() const {
    if (!_orderLoader) {
        return FieldFault{"_orderLoader", "is empty: a gathering cashier follows its serving point"};
    }
    if (_storagesWithPath.empty()) {
        return FieldFault{"_storagesWithPath", "has no entry: the cashier would have no shelf to fill"};
    }
    // When the registries fill the entries, the loop ends before its first check, because those
    // entries have no storage to judge yet.
    for (std::size_t i = 0; !FindsShelvesAtStart() && i < _storagesWithPath.size(); ++i) {
        if (auto fault = _storagesWithPath[i].PathFault()) {
            return FieldFault{"_storagesWithPath", "entry " + std::to_string(i) + " " + *fault};
        }
    }
    return std::nullopt;
}

void Cashier::Awake() {
    if (auto fault = Validate()) {
        ThrowFieldFault(*this, *fault);
    }
    // The carrier's jump time paces everything here, so Validate must have passed before Gatherer
    // is used. At a jump time of 0.2 the coroutine pauses 0.2 between items, `_tryGatherTimer` is
    // given 0.2 and `_waitTimer` 0.4.
    float jumpTime = Gatherer().JumpTime();
    _gatherWaiter = engine::WaitSeconds{jumpTime};
    _tryGatherTimer = std::make_unique<CoroutineWrapper::TimerWithProbability>(
        this, [this] { TryGather(); }, jumpTime, 1.0f);
    _waitTimer = std::make_unique<CoroutineWrapper::TimerWithProbability>(
        this, [this] { WaitTryGather(); }, 2 * jumpTime, 1.0f);
    if (_withGathering) {
        WireEvents();
        for (ConsumableWithPath& entry : _storagesWithPath) {
            // This runs before StartGathering drops entries without a way point or load point, so
            // an entry that relies on its storages' usage positions survives that check.
            entry.FillMissingPoints();
        }
    } else {
        // WireEvents is not called in this role, so the halt on arrival has to be subscribed here,
        // and the carrier's events do not reach the worker's own handlers.
        Mover().GoalAchievingEvent.Subscribe<BaseMover>(&Mover(), &BaseMover::StopMove);
    }
}

void Cashier::Start() {
    if (_withGathering) {
        StartGathering();
    } else {
        StartStanding();
    }
}

void Cashier::StartStanding() {
    SetWaitPoint(_standingWaitPoint);
    // Only the first entry matters to a standing cashier. Without one MakeOrder still keeps the
    // lines but sends it nowhere, and it stays at its pose.
    _currentStorage = _storagesWithPath.empty() ? nullptr : &_storagesWithPath.front();
    Mover().GoalAchievingEvent.Subscribe(this, &Cashier::TurnToWaitPoint);
    WalkTo(WaitPoint());
}

// The walker's own halt turns it at its pace; a cashier squares up to its counter at once.
void Cashier::TurnToWaitPoint() {
    engine::Transform& self = GetTransform();
    // Tweens already running on the body are ended first, so that no older turn competes with this
    // one for the rotation.
    GetEngine().Tweens().KillByTarget(&self);
    engine::DORotateQuaternion(self, WaitPoint()->Rotation(), TURN_DURATION);
}

CashTableStorage* Cashier::CashTable() const {
    return _orderLoader ? _orderLoader->CashTable() : nullptr;
}

void Cashier::MakeOrder(std::vector<Order*> orders) {
    if (engine::NavMeshAgent* agent = Mover().Agent()) {
        agent->SetEnabled(true);
    }
    if (!Gatherer().Stack().IsEmpty()) {
        return;
    }
    // The lines are kept even if nothing can be fetched yet, because TryGather reads them again
    // once a good comes to the table. A cashier that still carries goods returns above and keeps
    // its former lines.
    _orders = std::move(orders);
    if (!_currentStorage || !CheckAvailableResouces()) {
        return;
    }
    Hook(Arrival(), this, &Cashier::GatherOrder);
    WalkTo(_currentStorage->GetCurrentPoint());
}

// True when at least one line is still short and the table holds its good. A line of 3 with 3
// delivered does not count, however full the table is. Without a table or before the first order
// the answer is false.
bool Cashier::CheckAvailableResouces() const {
    const CashTableStorage* table = CashTable();
    return table && _orders && std::any_of(_orders->begin(), _orders->end(), [table](const Order* line) {
               return table->HasItemOf(line->GetConsumableType()) && line->CurrentCount() < line->Count();
           });
}

void Cashier::GatherOrder() {
    // The handler serves one arrival. Left on, it would start the coroutine again when the cashier
    // reaches the load point.
    Unhook(Arrival(), this, &Cashier::GatherOrder);
    _gatherFrromStorageCoroutine.Start();
}

// One item per jump time, line by line, until each line's shortfall is in hand or the table has
// no more of its good.
engine::Routine Cashier::GatherOrderCoroutine() {
    for (Order* line : *_orders) {
        while (TakeFromTable(*line)) {
            co_await _gatherWaiter;
        }
    }
    // Two paths lead to the next look: the carrier putting down its last item, and `_waitTimer`.
    // Both run WaitTryGather, which starts `_tryGatherTimer`, and that calls TryGather.
    Hook(Gatherer().PutLastItemEvent, this, &Cashier::WaitTryGather);
    _waitTimer->Start();
    GoToLoadPoint();
}

// A full stack takes nothing more: an item taken then would belong to nobody.
bool Cashier::TakeFromTable(const Order& line) {
    CashTableStorage* table = CashTable();
    ConsumableType type = line.GetConsumableType();
    const auto& stack = Gatherer().Stack();
    // What is already carried counts towards the line. For a line of 5 with 2 delivered the
    // shortfall is 3, so a third item of that good in the stack ends the taking.
    if (!table || stack.IsFull() || !table->HasItemOf(type) ||
        stack.GetCountOf(type) >= line.Count() - line.CurrentCount()) {
        return false;
    }
    BaseCarriedObject* item = table->GetObjectOf(type);
    if (item && !Gatherer().Gather(*item)) {
        item->ReturnToPool();
    }
    // A null item ends the caller's loop for this line.
    return item != nullptr;
}

void Cashier::WaitTryGather() {
    _tryGatherTimer->Start();
}

// The routine's run is asked whether it still exists, so a cashier hidden while gathering and
// shown again fetches again.
void Cashier::TryGather() {
    // A running coroutine is iterating over `_orders`, and MakeOrder would replace them, so no new
    // trip starts until it has ended.
    if (!_orders || IsGatheringOrder() || !Gatherer().Stack().IsEmpty() || !CheckAvailableResouces()) {
        return;
    }
    Unhook(Gatherer().PutLastItemEvent, this, &Cashier::WaitTryGather);
    // MakeOrder takes its lines by value, so it gets a copy and can safely move that into
    // `_orders`.
    MakeOrder(*_orders);
}

void Cashier::StartGathering() {
    if (FindsShelvesAtStart()) {
        // All entries wait at first, and TakeReadyEntries moves back those whose storages are
        // registered. If none is ready, `_currentStorage` stays null until OnStorageAdded finds
        // the first.
        _awaitingEntries = std::move(_storagesWithPath);
        _storagesWithPath.clear();
        FollowNewStorages();
        TakeReadyEntries();
    } else {
        DropUnservableEntries();
        for (const ConsumableWithPath& entry : _storagesWithPath) {
            ServeStoragesOf(entry);
        }
    }
    if (!_storagesWithPath.empty()) {
        _currentStorage = &_storagesWithPath.front();
        TurnOnEvents();
        SelectStorage();
    }
}

// Shelves and machines built later in the level register then; their entries are served from then on.
void Cashier::FollowNewStorages() {
    if (_shelfs) {
        _shelfs->SuccessAddEvent.Subscribe(this, &Cashier::OnStorageAdded<BaseStorage>);
    }
    if (_storages) {
        _storages->SuccessAddEvent.Subscribe(this, &Cashier::OnStorageAdded<Storage>);
    }
}

// The added storage itself is not looked at; its arrival only prompts another pass over the
// waiting entries. A busy cashier keeps its present trip, and the new entries get their handlers
// when ResumeWork turns events on.
template <class T> void Cashier::OnStorageAdded(T&) {
    bool wasIdle = _storagesWithPath.empty();
    if (!TakeReadyEntries() || IsBusy()) {
        return;
    }
    if (wasIdle) {
        _currentStorage = &_storagesWithPath.front();
    }
    TurnOnEvents();
    SelectStorage();
}

bool Cashier::TakeReadyEntries() {
    // Adding entries can move the vector's memory and leave `_currentStorage` dangling, so its
    // position is noted first and turned back into a pointer afterwards. If it was entry 1 of 2
    // and a third is added, it becomes the address of entry 1 in the new memory.
    std::ptrdiff_t current = _currentStorage ? _currentStorage - _storagesWithPath.data() : 0;
    std::size_t before = _storagesWithPath.size();
    std::erase_if(_awaitingEntries, [this](ConsumableWithPath& entry) {
        SetUpStorage(entry);
        if (AwaitsStorages(entry)) {
            return false;
        }
        if (IsServable(entry)) {
            _storagesWithPath.push_back(entry);
            ServeStoragesOf(_storagesWithPath.back());
        }
        // The entry stops waiting whether it was taken into service or rejected by IsServable, so
        // a rejected one is logged once and not tried again.
        return true;
    });
    if (_currentStorage) {
        _currentStorage = &_storagesWithPath[static_cast<std::size_t>(current)];
    }
    return _storagesWithPath.size() > before;
}

// A shelf not built yet, or a machine stop the scene names whose machine is not built yet.
bool Cashier::AwaitsStorages(const ConsumableWithPath& entry) {
    return !entry.GetStorage() || (entry.WayPoints().size() == 1 && !entry.ResourceStorage());
}

void Cashier::SetUpStorage(ConsumableWithPath& entry) {
    BaseStorage* shelf = _shelfs ? _shelfs->Of(entry.GetConsumableType()) : nullptr;
    if (!shelf) {
        return;
    }
    entry.SetStorage(shelf);
    // A shelf without usage positions gives a null load point, which IsServable then rejects.
    entry.SetLoadPoint(shelf->UsagePositions().empty() ? nullptr : shelf->UsagePositions().front());
    Storage* source = _storages ? _storages->Of(entry.GetConsumableType()) : nullptr;
    entry.SetResourceStorage(source);
    // A source without standing points leaves the scene's own way points.
    if (engine::Transform* stand = source ? source->GetPosition() : nullptr) {
        entry.SetWayPoints({stand});
    }
}

void Cashier::DropUnservableEntries() {
    std::erase_if(_storagesWithPath, [this](const ConsumableWithPath& entry) { return !IsServable(entry); });
}

bool Cashier::IsServable(const ConsumableWithPath& entry) const {
    if (entry.GetStorage() && !entry.WayPoints().empty() && entry.LoadPoint()) {
        return true;
    }
    GetEngine().GetLog().Warning("cashier '" + GetGameObject().Name() + "': the " +
                                 std::string(ConsumableTypeName(entry.GetConsumableType())) +
                                 " entry has no shelf, way point or load point and is skipped");
    return false;
}

// Turning on and turning off share this one list, so a signal added here is both hooked and
// unhooked. The handlers are named through BaseWorkerAI, yet the virtual call reaches the
// override. Each entry must have a storage, which IsServable ensures before an entry is served.
template <class Change> void Cashier::ForEachSignal(Change change) {
    change(_orderLoader->StartQuestEvent, &BaseWorkerAI::SelectStorage);
    change(_orderLoader->AddConsumableEvent, &BaseWorkerAI::SelectStorage);
    if (OrderGenerator* generator = _orderLoader->OrderGenerator()) {
        change(generator->FinishAddConsumableEvent, &BaseWorkerAI::SelectStorage);
    }
    for (const ConsumableWithPath& entry : _storagesWithPath) {
        change(entry.GetStorage()->SuccessEvent, &BaseWorkerAI::SelectStorage);
        change(entry.GetStorage()->FailEvent, &BaseWorkerAI::GoToTrashcan);
        if (entry.ResourceStorage() && entry.ResourceStorage()->Fabric()) {
            change(entry.ResourceStorage()->Fabric()->ProduceEvent, &BaseWorkerAI::SelectStorage);
        }
    }
}

void Cashier::TurnOnEvents() {
    if (_withGathering) {
        ForEachSignal([this](engine::Event<>& signal, void (BaseWorkerAI::*handler)()) {
            Hook(signal, this, handler);
        });
    }
}

void Cashier::TurnOffEvents() {
    if (_withGathering) {
        ForEachSignal([this](engine::Event<>& signal, void (BaseWorkerAI::*handler)()) {
            Unhook(signal, this, handler);
        });
    }
}

void Cashier::SelectStorage() {
    Unhook(Arrival(), this, &BaseWorkerAI::SelectStorage);
    if (IsBusy() || _storagesWithPath.empty()) {
        return;
    }
    int last = static_cast<int>(_storagesWithPath.size()) - 1;
    // The search gives -1 when no entry is available, and the clamp turns that into entry 0. If
    // that entry's source is empty, the cashier is left not busy and waits for the next signal.
    int index = std::clamp(FindStorageWithMinimalCount(), 0, last);
    ConsumableWithPath& entry = _storagesWithPath[static_cast<std::size_t>(index)];
    bool hasGoods = entry.SourceHasGoods();
    // Busy is set before FindResource, which clears it again when the trip cannot start yet.
    SetIsBusy(hasGoods);
    if (hasGoods) {
        FindResource(entry);
    }
}

bool Cashier::IsOrderable(ConsumableType type) const {
    const OrderGenerator* generator = _orderLoader->OrderGenerator();
    if (!generator) {
        return true;
    }
    const auto& goods = generator->AvailableConsumables();
    return std::find(goods.begin(), goods.end(), type) != goods.end();
}

int Cashier::LineLength(const ConsumableWithPath& entry) {
    const ConsumersQueue* line = entry.GetStorage()->Queue();
    return line ? static_cast<int>(line->Consumers().size()) : 0;
}

// Only a strictly better entry replaces the pick, so earlier entries win ties under both rules.
bool Cashier::Replaces(const ConsumableWithPath& entry, const ConsumableWithPath& pick) const {
    if (_storagesWithQueue) {
        return LineLength(entry) > LineLength(pick) && !entry.GetStorage()->IsFull();
    }
    return IsOrderable(entry.GetConsumableType()) &&
           entry.GetStorage()->Count() < pick.GetStorage()->Count() && entry.IsAvailable() &&
           entry.SourceHasGoods();
}

int Cashier::FindStorageWithMinimalCount() {
    auto first = std::find_if(_storagesWithPath.begin(), _storagesWithPath.end(),
                              [](const ConsumableWithPath& entry) { return entry.IsAvailable(); });
    if (first == _storagesWithPath.end()) {
        return -1;
    }
    // The first available entry is the one to beat. With the count rule and shelves holding 5, 2
    // and 2, all available and orderable, the pick moves from 0 to 1 and stays there, as the third
    // is not strictly lower.
    auto pick = first;
    for (auto entry = _storagesWithPath.begin(); entry != _storagesWithPath.end(); ++entry) {
        if (Replaces(*entry, *pick)) {
            pick = entry;
        }
    }
    return static_cast<int>(pick - _storagesWithPath.begin());
}

// A machine that is working (`IsActive`; its `IsReady` is false meanwhile) with nothing in its
// output yet keeps the cashier where it is, listening, until the machine produces.
void Cashier::FindResource(ConsumableWithPath& entry) {
    if (!entry.WayPoints().front()->GetGameObject().ActiveInHierarchy()) {
        SetIsBusy(false);
        return;
    }
    _currentStorage = &entry;
    PrepareFetch(entry, entry.GetConsumableType());
    BaseFabric* machine = Gatherer().Fabric();
    if (entry.WayPoints().size() == 1 && machine && machine->IsActive() &&
        entry.ResourceStorage()->IsEmpty()) {
        SetIsBusy(false);
        // The machine's ProduceEvent must be hooked here, since it is what calls SelectStorage
        // again once there is something to take.
        TurnOnEvents();
        return;
    }
    GoingToTrashcan = false;
    // Signals go off before the walk because GoToTrashcan, unlike SelectStorage, does not ask
    // whether the cashier is busy, so a shelf's FailEvent could otherwise cut into the trip.
    TurnOffEvents();
    WalkTo(entry.GetCurrentPoint());
}

void Cashier::GoToLoadPoint() {
    BeginDelivery();
    if (_withGathering) {
        // On arrival GoToTrashcan judges the shelf. A standing cashier has no such step and simply
        // walks to the load point.
        Hook(Arrival(), this, &BaseWorkerAI::GoToTrashcan);
        Gatherer().SetNeededCount(Gatherer().Stack().MaxSize());
    }
    if (_currentStorage) {
        WalkTo(_currentStorage->LoadPoint());
    }
}

// A full shelf, or one with room for a single item, takes no more of the load: the rest is thrown away.
void Cashier::GoToTrashcan() {
    Unhook(Arrival(), this, &BaseWorkerAI::GoToTrashcan);
    bool carries = !Gatherer().Stack().IsEmpty();
    const BaseStorage& storage = *_currentStorage->GetStorage();
    // With a maximum of 10, a count of 9 or 10 sends the rest away. At 8 neither branch runs, and
    // the cashier stays by the shelf with its load.
    if (carries && (storage.IsFull() || storage.Count() + 1 == storage.MaxCount())) {
        BaseWorkerAI::GoToTrashcan();
    } else if (!carries) {
        SelectStorage();
    }
}

void Cashier::OnPutLastItem() {
    ResumeWork();
}

void Cashier::GoToWaitPoint() {
    Unhook(Arrival(), this, &BaseWorkerAI::GoToWaitPoint);
    // The handler that walks the loop is removed too, or reaching the wait point would send the
    // cashier on to another way point.
    Unhook(Arrival(), this, &Cashier::ChangePosition);
    BaseWorkerAI::GoToWaitPoint();
    // The choice is made at once, so a job found now replaces the walk to the wait point.
    SelectStorage();
}
