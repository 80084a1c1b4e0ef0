/*
 * Runs the stocking cycle of a hired worker. A signal leads to SelectStorage, whose coroutine
 * picks an entry a frame later and starts the trip through FindResource. The gatherer's last-item
 * event then starts GoToLoadPoint, and putting down the last item leads through ResumeWork to a
 * new choice. Signals are unhooked for the trip and hooked again when it ends.
 */
#include "game/staff/Assistant.h"

#include "game/goods/fabrics/BaseFabric.h"
#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/NPCMover.h"
#include "game/goods/storages/Storage.h"

#include <string>

std::optional<FieldFault> Assistant::Validate() const {
    // Start and EmptiestEntry take front() of this list without a check, so an empty one must be
    // refused here.
    if (_storagesWithPath.empty()) {
        return FieldFault{"_storagesWithPath", "has no entry: the assistant would have nothing to fill"};
    }
    for (std::size_t i = 0; i < _storagesWithPath.size(); ++i) {
        if (auto fault = _storagesWithPath[i].PathFault()) {
            return FieldFault{"_storagesWithPath", "entry " + std::to_string(i) + " " + *fault};
        }
    }
    return BaseWorkerAI::Validate();
}

void Assistant::Awake() {
    BaseWorkerAI::Awake();
    for (StorageWithPath& entry : _storagesWithPath) {
        entry.FillMissingPoints();
    }
}

void Assistant::Start() {
    TurnOnEvents();
    for (const StorageWithPath& entry : _storagesWithPath) {
        ServeStoragesOf(entry);
    }
    _currentStorage = &_storagesWithPath.front();
    SelectStorage();
}

// A hand-over at one of its storages, or a production start at a machine it serves or takes from.
template <class Change> void Assistant::ForEachSignal(Change change) {
    for (const StorageWithPath& entry : _storagesWithPath) {
        change(entry.GetStorage()->SuccessEvent);
        if (BaseFabric* machine = entry.GetStorage()->Fabric()) {
            change(machine->ProduceEvent);
        }
        if (entry.ResourceStorage()) {
            change(entry.ResourceStorage()->Fabric()->ProduceEvent);
        }
    }
}

void Assistant::TurnOnEvents() {
    // The pointer names a virtual method, so signals reach the override; TurnOffEvents must pass
    // the same one to undo this.
    ForEachSignal([this](engine::Event<>& signal) { Hook(signal, this, &BaseWorkerAI::SelectStorage); });
}

void Assistant::TurnOffEvents() {
    ForEachSignal([this](engine::Event<>& signal) { Unhook(signal, this, &BaseWorkerAI::SelectStorage); });
}

void Assistant::SelectStorage() {
    Unhook(Arrival(), this, &BaseWorkerAI::SelectStorage);
    if (!IsBusy()) {
        _selectCoroutine.Start();
    }
}

engine::Routine Assistant::SelectCoroutine() {
    co_await engine::NextFrame{};
    StorageWithPath& entry = EmptiestEntry();
    if (entry.GetStorage()->IsFull()) {
        GoToWaitPoint();
        co_return;
    }
    // At a machine the assistant may still change its mind while it waits for the output.
    if (!entry.ResourceStorage()) {
        SetIsBusy(true);
    }
    TurnOffEvents();
    FindResource(entry);
}

StorageWithPath& Assistant::EmptiestEntry() {
    StorageWithPath* pick = &_storagesWithPath.front();
    for (StorageWithPath& entry : _storagesWithPath) {
        // Strictly fewer keeps the earliest entry on a tie: counts 3, 1, 1 pick the second entry.
        if (entry.GetStorage()->Count() < pick->GetStorage()->Count()) {
            pick = &entry;
        }
    }
    return *pick;
}

void Assistant::FindResource(StorageWithPath& entry) {
    _currentStorage = &entry;
    // The entry and the gatherer are set before WalkTo, because a point within the stop distance
    // reports arrival inside that call.
    PrepareFetch(entry, entry.GetStorage()->GetConsumableType());
    GoingToTrashcan = false;
    WalkTo(entry.GetCurrentPoint());
}

void Assistant::GoToLoadPoint() {
    BeginDelivery();
    Hook(Arrival(), this, &BaseWorkerAI::GoToTrashcan);
    WalkTo(_currentStorage->LoadPoint());
}

// With a single storage nothing is thrown away: the assistant stands at the load point until the
// storage takes the rest.
void Assistant::GoToTrashcan() {
    Unhook(Arrival(), this, &BaseWorkerAI::GoToTrashcan);
    bool carries = !Gatherer().Stack().IsEmpty();
    const BaseStorage& storage = *_currentStorage->GetStorage();
    // With several storages, one at 9 of 10 sends a worker that still carries goods to the
    // trashcan; at 8 of 10 it stays at the load point.
    if (carries && storage.Count() + 1 == storage.MaxCount() && _storagesWithPath.size() > 1) {
        BaseWorkerAI::GoToTrashcan();
    } else if (!carries) {
        SelectStorage();
    }
}

void Assistant::OnPutLastItem() {
    ResumeWork();
}

void Assistant::GoToWaitPoint() {
    // A loop walk may still be hooked to arrival; left on, it would lead the worker away from the
    // wait point on getting there.
    Unhook(Arrival(), this, &Assistant::ChangePosition);
    BaseWorkerAI::GoToWaitPoint();
}
