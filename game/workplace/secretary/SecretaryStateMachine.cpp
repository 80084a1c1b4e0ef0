/*
 * Drives the secretary through a cycle of choosing, walking, loading and unloading.
 * `TurnFindLoader` enters a choosing state, whose entered event runs the next decision here; after
 * that, arrivals and carrier events move her on. Each handler takes its own listener off before it
 * goes further, so a listener lives for one step. A finished step ends in `Delay`, which calls
 * `TurnFindLoader` again, while a cycle with nothing to serve ends in `GoWait`, where loader
 * events restart it.
 */
#include "game/workplace/secretary/SecretaryStateMachine.h"

#include "game/goods/gatherers/AssistantGatherer.h"
#include "game/goods/movement/BaseMover.h"
#include "game/goods/storages/ResourceLoader.h"
#include "game/goods/storages/Storage.h"
#include "game/workplace/npc/Listen.h"
#include "game/workplace/npc/MoveData.h"
#include "game/workplace/npc/MoveNPCState.h"
#include "game/workplace/npc/WaitNPCState.h"
#include "game/workplace/secretary/SecretaryData.h"
#include "game/workplace/secretary/SecretaryStates.h"

namespace StateMachine::NPC {

std::unique_ptr<SecretaryStateMachine> SecretaryStateMachine::Make(const SecretaryParts& parts) {
    OwnedStates states;
    states.push_back(
        std::make_unique<FindStorageNPCState>(parts.gatherer, parts.secretaryData, parts.storages));
    states.push_back(std::make_unique<MoveNPCState>(parts.mover, parts.moveData));
    states.push_back(std::make_unique<WaitNPCState>());
    return std::make_unique<SecretaryStateMachine>(
        std::move(states),
        std::make_unique<FindLoaderNPCState>(parts.loaders, parts.gatherer, parts.secretaryData), parts);
}

SecretaryStateMachine::SecretaryStateMachine(OwnedStates states, std::unique_ptr<BaseNPCState> defaultState,
                                             const SecretaryParts& parts)
    : NPCStateMachine(std::move(states), std::move(defaultState)), _parts(parts) {
    for (Storage* storage : _parts.storages) {
        _parts.gatherer.AddStorage(*storage);
    }
    for (ResourceLoader* loader : _parts.loaders) {
        _parts.gatherer.AddStorage(*loader);
    }
}

SecretaryStateMachine::~SecretaryStateMachine() = default;

// She may be stopped at any step, so the listeners of all steps are taken off. The timer has to
// stop too, as its end would call `TurnFindLoader` and subscribe everything anew.
void SecretaryStateMachine::Detach() {
    ListenToChoices(false);
    ListenToLoaders(false);
    ListenToPuts(false);
    Listen(_parts.gatherer.GatherLastItemEvent, this, &SecretaryStateMachine::OnFillStack, false);
    Listen(_parts.gatherer.PutLastItemEvent, this, &SecretaryStateMachine::GoWait, false);
    Listen(_parts.mover.GoalAchievingEvent, this, &SecretaryStateMachine::OnWentToStorage, false);
    Listen(_parts.mover.GoalAchievingEvent, this, &SecretaryStateMachine::OnWentToLoader, false);
    if (_delayTimer) {
        _delayTimer->Stop();
    }
}

// A cycle set off from inside a choosing state's entry leaves that state current, so it is left
// first for the new choice to really run.
void SecretaryStateMachine::TurnFindLoader() {
    // Loader changes matter only while she waits; left on, they would restart the choice in the
    // middle of a trip.
    ListenToLoaders(false);
    ListenToChoices(true);
    if (CurrentState() == &State<FindLoaderNPCState>()) {
        ChangeState(State<WaitNPCState>());
    }
    ChangeState(State<FindLoaderNPCState>());
}

void SecretaryStateMachine::OnFindLoader(BaseNPCState&) {
    Listen(State<FindLoaderNPCState>().EnteredStateEvent, this, &SecretaryStateMachine::OnFindLoader, false);
    ResourceLoader* loader = _parts.secretaryData.CurrentLoader();
    const bool handsEmpty = _parts.gatherer.Stack().IsEmpty();
    // No loader, or a full one, leaves nothing to deliver to: empty hands go to the wait point,
    // goods go to the trashcan.
    if (!loader || loader->IsFull()) {
        if (handsEmpty) {
            GoWait();
        } else {
            GoThrow();
        }
    } else if (handsEmpty) {
        ChangeState(State<FindStorageNPCState>());
    } else {
        // Subscribed before the walk starts, so an arrival reported during `GoTo` still finds its
        // handler.
        Listen(_parts.mover.GoalAchievingEvent, this, &SecretaryStateMachine::OnWentToLoader, true);
        GoTo(loader->GetPosition());
    }
    // Comes last because `OnFindStorage` must still be listening when the change to the storage
    // state above raises its entered event.
    ListenToChoices(false);
}

void SecretaryStateMachine::OnFindStorage(BaseNPCState&) {
    Listen(State<FindStorageNPCState>().EnteredStateEvent, this, &SecretaryStateMachine::OnFindStorage,
           false);
    Storage* storage = _parts.secretaryData.CurrentStorage();
    if (!storage) {
        return;
    }
    Listen(_parts.mover.GoalAchievingEvent, this, &SecretaryStateMachine::OnWentToStorage, true);
    GoTo(storage->GetPosition());
}

void SecretaryStateMachine::OnWentToStorage() {
    Listen(_parts.mover.GoalAchievingEvent, this, &SecretaryStateMachine::OnWentToStorage, false);
    const auto& stack = _parts.gatherer.Stack();
    // The goal is a full stack. With a maximum of 5, arriving with 3 waits for the carrier's
    // last-item event; arriving with 5 goes straight to `OnFillStack`.
    _parts.gatherer.SetNeededCount(stack.MaxSize());
    if (!stack.IsFull() && stack.Count() < _parts.gatherer.NeededCount()) {
        Listen(_parts.gatherer.GatherLastItemEvent, this, &SecretaryStateMachine::OnFillStack, true);
    } else {
        OnFillStack();
    }
}

void SecretaryStateMachine::OnFillStack() {
    Listen(_parts.gatherer.GatherLastItemEvent, this, &SecretaryStateMachine::OnFillStack, false);
    Delay();
}

void SecretaryStateMachine::OnWentToLoader() {
    Listen(_parts.mover.GoalAchievingEvent, this, &SecretaryStateMachine::OnWentToLoader, false);
    ResourceLoader* loader = _parts.secretaryData.CurrentLoader();
    // The loader is looked at again on arrival, since goods may have come or gone during the walk.
    if (_parts.gatherer.Stack().IsEmpty() || !loader) {
        TurnFindLoader();
    } else if (Served(*loader)) {
        OnFreeStack();
    } else {
        ListenToPuts(true);
    }
}

void SecretaryStateMachine::OnNotFreeStack(BaseCarriedObject&) {
    ResourceLoader* loader = _parts.secretaryData.CurrentLoader();
    // The loader is null once `OnFreeStack` has run, so a report that comes after the last put
    // does nothing. Reaching the threshold ends the unloading even with goods left in hand; the
    // next choice has to place them.
    if (loader && Served(*loader)) {
        OnFreeStack();
    }
}

void SecretaryStateMachine::OnFreeStack() {
    _parts.secretaryData.SetCurrentLoader(nullptr);
    ListenToPuts(false);
    Delay();
}

void SecretaryStateMachine::GoThrow() {
    ListenToChoices(false);
    // `GoWait` is the handler here: the last item leaving her hands ends the trip to the trashcan.
    Listen(_parts.gatherer.PutLastItemEvent, this, &SecretaryStateMachine::GoWait, true);
    GoTo(_parts.secretaryData.TrashcanPoint());
}

void SecretaryStateMachine::GoWait() {
    // `GoWait` is also called directly, without goods, when this listener was not set by
    // `GoThrow`.
    Listen(_parts.gatherer.PutLastItemEvent, this, &SecretaryStateMachine::GoWait, false);
    ListenToLoaders(true);
    _parts.secretaryData.SetCurrentLoader(nullptr);
    _parts.secretaryData.SetCurrentStorage(nullptr);
    GoTo(_parts.secretaryData.WaitPoint());
}

void SecretaryStateMachine::GoTo(engine::Transform* target) {
    // The target is stored before the state changes, because the move state is given the shared
    // move data and no target of its own.
    _parts.moveData.SetMoveTarget(target);
    ChangeState(State<MoveNPCState>());
}

void SecretaryStateMachine::ListenToChoices(bool on) {
    Listen(State<FindLoaderNPCState>().EnteredStateEvent, this, &SecretaryStateMachine::OnFindLoader, on);
    Listen(State<FindStorageNPCState>().EnteredStateEvent, this, &SecretaryStateMachine::OnFindStorage, on);
}

void SecretaryStateMachine::ListenToLoaders(bool on) {
    for (ResourceLoader* loader : _parts.loaders) {
        Listen(loader->ClearedEvent, this, &SecretaryStateMachine::TurnFindLoader, on);
        Listen(loader->CreatedEvent, this, &SecretaryStateMachine::TurnFindLoader, on);
        Listen(loader->PopedEvent, this, &SecretaryStateMachine::TurnFindLoader, on);
    }
}

// Her carrier tells of a put before the loader holds the item, so the threshold is read on the
// loader's own word that it took one.
void SecretaryStateMachine::ListenToPuts(bool on) {
    Listen(_parts.gatherer.PutLastItemEvent, this, &SecretaryStateMachine::OnFreeStack, on);
    for (ResourceLoader* loader : _parts.loaders) {
        // Turning on subscribes to the current loader alone, so it must be set by then. Turning
        // off covers every loader, which lets `OnFreeStack` clear the current one first.
        Listen(loader->LoadingEvent, this, &SecretaryStateMachine::OnNotFreeStack,
               on && loader == _parts.secretaryData.CurrentLoader());
    }
}

bool SecretaryStateMachine::Served(const ResourceLoader& loader) const {
    // With a capacity of 10 and a limit of 3, a loader is served from 7 units on.
    return loader.Count() >= loader.MaxCount() - _parts.secretaryData.LimitMaxStorage();
}

// The timer being replaced may be the one whose end runs this.
void SecretaryStateMachine::Delay() {
    if (_delayTimer) {
        _delayTimer->Stop();
    }
    // Stopped but kept alive until a later `Delay` replaces it, so a callback still running does
    // not lose the timer it belongs to.
    _retiredTimer = std::move(_delayTimer);
    _delayTimer = std::make_unique<CoroutineWrapper::Timer>(
        &_parts.mover, [this] { TurnFindLoader(); }, _parts.secretaryData.DelayTime());
    _delayTimer->Start();
}

} // namespace StateMachine::NPC
