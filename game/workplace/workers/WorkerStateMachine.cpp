/*
 * Moves a worker between its states and fits the listeners on the work, the toilets and the walk
 * back to the state it is in. A Select call asks the table through TryChangeState first; a refusal
 * leaves state and listeners as they were. A toilet visit runs from SelectGoToilet through the
 * toilet's entered and exited events to SelectGoWork, and the end of that walk brings OnArrived
 * and happy work. Timers run on the mover end coffee work and happy work, and both finish in
 * Select.
 */
#include "game/workplace/workers/WorkerStateMachine.h"

#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "game/goods/fabrics/IWorkable.h"
#include "game/goods/movement/BaseMover.h"
#include "game/workplace/toilets/Toilet.h"
#include "game/workplace/toilets/ToiletRoom.h"
#include "game/workplace/workers/WorkerData.h"

#include <algorithm>

namespace StateMachine::NPC {

namespace {

// Must equal what KeyOf gives for a state object of the same class, since Allows searches the
// table with KeyOf.
template <class S> std::type_index Kind() {
    return std::type_index(typeid(S));
}

float DurationOf(const engine::ParticleSystem* effects) {
    return effects ? effects->Duration() : 0;
}

} // namespace

// Each row lists what may follow its key. No row names its own state, so selecting the current
// state again is refused and its entry doesn't run twice. The empty coffee row refuses everything,
// a second coffee included, until EndCoffeeWork clears the state. Happy work stands in no row's
// list, because OnArrived enters it without asking.
WorkerStateMachine::TransitionRules WorkerStateMachine::DefaultRules() {
    return {
        {Kind<GoWorkNPCState>(),
         {Kind<WaitWorkNPCState>(), Kind<WorkNPCState>(), Kind<CoffeeWorkNPCState>()}},
        {Kind<WorkNPCState>(),
         {Kind<WaitWorkNPCState>(), Kind<SleepNPCState>(), Kind<CoffeeWorkNPCState>(),
          Kind<GoToiletNPCState>()}},
        {Kind<CoffeeWorkNPCState>(), {}},
        {Kind<HappyWorkNPCState>(), {Kind<WorkNPCState>(), Kind<WaitWorkNPCState>()}},
        {Kind<WaitWorkNPCState>(),
         {Kind<WorkNPCState>(), Kind<SleepNPCState>(), Kind<CoffeeWorkNPCState>(), Kind<GoToiletNPCState>()}},
        {Kind<SleepNPCState>(), {Kind<CoffeeWorkNPCState>(), Kind<WorkNPCState>(), Kind<WaitWorkNPCState>()}},
        {Kind<GoToiletNPCState>(),
         {Kind<GoWorkNPCState>(), Kind<CoffeeWorkNPCState>(), Kind<ToiletSitNPCState>()}},
        {Kind<ToiletSitNPCState>(), {Kind<GoWorkNPCState>(), Kind<CoffeeWorkNPCState>()}},
    };
}

// Seven states are made here; Make passes the eighth, the wait for work, separately as the
// default.
NPCStateMachine::OwnedStates WorkerStateMachine::MakeStates(const WorkerParts& parts) {
    OwnedStates states;
    states.push_back(std::make_unique<WorkNPCState>(parts));
    states.push_back(std::make_unique<CoffeeWorkNPCState>(parts));
    states.push_back(std::make_unique<GoToiletNPCState>(parts));
    states.push_back(std::make_unique<ToiletSitNPCState>(parts));
    states.push_back(std::make_unique<GoWorkNPCState>(parts));
    states.push_back(std::make_unique<HappyWorkNPCState>(parts));
    states.push_back(std::make_unique<SleepNPCState>(parts));
    return states;
}

std::unique_ptr<WorkerStateMachine> WorkerStateMachine::Make(const WorkerParts& parts) {
    return std::make_unique<WorkerStateMachine>(MakeStates(parts), DefaultRules(),
                                                std::make_unique<WaitWorkNPCState>(parts), parts);
}

WorkerStateMachine::WorkerStateMachine(OwnedStates states, TransitionRules transitionRules,
                                       std::unique_ptr<BaseNPCState> defaultState, const WorkerParts& parts)
    : NPCStateMachine(std::move(states), std::move(defaultState)),
      _transitionRules(std::move(transitionRules)), _parts(parts) {
    // With no current state, Allows accepts the wait. Were the wait already current, its own row
    // would refuse it, and SelectWaitWork would return before listening for the work to start.
    SetCurrentState(nullptr);
    SleepNPCState& sleep = State<SleepNPCState>();
    sleep.EnteredStateEvent.Subscribe(this, &WorkerStateMachine::OnSleepEntered);
    sleep.ExitedStateEvent.Subscribe(this, &WorkerStateMachine::OnSleepExited);
    SelectWaitWork();
}

WorkerStateMachine::~WorkerStateMachine() = default;

// Without a current state anything may follow; a current state that has no row lets nothing
// follow. From sleep, for example, work is found in the row and allowed, while the toilet is not
// and is refused.
bool WorkerStateMachine::Allows(const BaseNPCState& state) const {
    const BaseNPCState* current = CurrentState();
    if (!current) {
        return true;
    }
    auto rules = _transitionRules.find(NPC::TypeStatesDict::KeyOf(*current));
    return rules != _transitionRules.end() &&
           std::find(rules->second.begin(), rules->second.end(), NPC::TypeStatesDict::KeyOf(state)) !=
               rules->second.end();
}

bool WorkerStateMachine::TryChangeState(BaseNPCState& state) {
    return Allows(state) && NPCStateMachine::TryChangeState(state);
}

void WorkerStateMachine::SelectWaitWork() {
    if (!TryChangeTo<WaitWorkNPCState>()) {
        return;
    }
    SetArrivalListener(false);
    // While waiting only a start matters; SelectWork turns this round and listens for a stop or a
    // block. The two methods so hand the worker back and forth as the work runs and halts.
    ListenToWork(true, false);
}

void WorkerStateMachine::SelectWork() {
    if (!TryChangeTo<WorkNPCState>()) {
        return;
    }
    SetArrivalListener(false);
    ListenToWork(false, true);
}

bool WorkerStateMachine::SelectGoToilet() {
    if (!_parts.toiletRoom.GetGameObject().ActiveInHierarchy() || !TryChangeTo<GoToiletNPCState>()) {
        return false;
    }
    ListenToToilets(true);
    // Away from the seat the worker ignores the work's events. Nothing is lost by that: Select
    // reads IsWorkable afresh after happy work, and the state it picks listens again.
    ListenToWork(false, false);
    return true;
}

void WorkerStateMachine::SelectSitToilet() {
    TryChangeTo<ToiletSitNPCState>();
}

void WorkerStateMachine::SelectGoWork() {
    if (!TryChangeTo<GoWorkNPCState>()) {
        return;
    }
    SetArrivalListener(true);
    ListenToToilets(false);
}

void WorkerStateMachine::SelectCoffeeWork() {
    if (!TryChangeTo<CoffeeWorkNPCState>()) {
        return;
    }
    // The work listeners are left as they are. If one fires while coffee work is current, the
    // empty row refuses the change it asks for.
    SetArrivalListener(false);
    // Coffee work lasts as long as its particle effect; without an effect the length is 0.
    _coffeeTimer = MoverTimer(&WorkerStateMachine::EndCoffeeWork, DurationOf(_parts.workerData.Effects()));
    _coffeeTimer->Start();
}

void WorkerStateMachine::SelectSleep() {
    if (!TryChangeTo<SleepNPCState>()) {
        return;
    }
    SetArrivalListener(false);
    // With both listeners gone, a start or stop of the work can't end the sleep; that takes a
    // direct call such as SelectCoffeeWork.
    ListenToWork(false, false);
}

void WorkerStateMachine::Select() {
    if (_parts.work.IsWorkable()) {
        SelectWork();
    } else {
        SelectWaitWork();
    }
}

// The current state stays in place and its ExitState isn't run, so no exited event is raised on
// the way out. A timer is null until the first coffee or the first arrival.
void WorkerStateMachine::Detach() {
    SetArrivalListener(false);
    ListenToWork(false, false);
    ListenToToilets(false);
    State<GoToiletNPCState>().Detach();
    State<GoWorkNPCState>().Detach();
    if (_coffeeTimer) {
        _coffeeTimer->Stop();
    }
    if (_happyTimer) {
        _happyTimer->Stop();
    }
}

// A listener is kept at most once on one event.
void WorkerStateMachine::ListenToWork(bool started, bool stopped) {
    Work::IWorkable& work = _parts.work;
    auto set = [this](engine::Event<>& event, void (WorkerStateMachine::*handler)(), bool on) {
        const bool there = event.Contains(this, handler);
        if (on && !there) {
            event.Subscribe(this, handler);
        } else if (!on && there) {
            event.Unsubscribe(this, handler);
        }
    };
    set(work.OnStarted(), &WorkerStateMachine::SelectWork, started);
    set(work.OnStoped(), &WorkerStateMachine::SelectWaitWork, stopped);
    set(work.OnBlocked(), &WorkerStateMachine::SelectWaitWork, stopped);
}

// Listens at each toilet of the room, as any of them may take the worker. Unsubscribing first
// keeps one listener per event even when this is switched on twice.
void WorkerStateMachine::ListenToToilets(bool on) {
    for (Tessary::Toilet::Toilet* toilet : _parts.toiletRoom.Toilets()) {
        toilet->EnteredEvent.Unsubscribe(this, &WorkerStateMachine::OnToiletEntered);
        toilet->ExitedEvent.Unsubscribe(this, &WorkerStateMachine::OnToiletExited);
        if (on) {
            toilet->EnteredEvent.Subscribe(this, &WorkerStateMachine::OnToiletEntered);
            toilet->ExitedEvent.Subscribe(this, &WorkerStateMachine::OnToiletExited);
        }
    }
}

void WorkerStateMachine::SetArrivalListener(bool on) {
    auto& exited = State<GoWorkNPCState>().ExitedStateEvent;
    exited.Unsubscribe(this, &WorkerStateMachine::OnArrived);
    if (on) {
        exited.Subscribe(this, &WorkerStateMachine::OnArrived);
    }
}

void WorkerStateMachine::OnToiletEntered(Tessary::Toilet::Toilet&, BaseMover& mover) {
    // The toilet reports other visitors too, so only this worker's own mover may change the state.
    if (&mover == &_parts.mover) {
        SelectSitToilet();
    }
}

void WorkerStateMachine::OnToiletExited(Tessary::Toilet::Toilet&, BaseMover& mover) {
    if (&mover == &_parts.mover) {
        SelectGoWork();
    }
}

// Without a happy bonus its effect lasts no time, and happy work ends inside its own start.
void WorkerStateMachine::OnArrived(BaseNPCState&) {
    // Removed before the change, so that another exit of the walking state during ChangeState
    // can't come back here and start happy work twice.
    SetArrivalListener(false);
    ChangeState(State<HappyWorkNPCState>());
    _happyTimer = MoverTimer(&WorkerStateMachine::Select, DurationOf(_parts.workerData.HappyEffects()));
    // Started only after the state has changed and the timer is stored, because a zero length runs
    // Select inside this call, and Select needs happy work as the current state.
    _happyTimer->Start();
}

void WorkerStateMachine::EndCoffeeWork() {
    if (BaseNPCState* current = CurrentState()) {
        // The empty coffee row would refuse any ordinary change, so the state is exited by hand
        // and cleared. Allows then accepts whichever state Select picks.
        current->ExitState();
    }
    SetCurrentState(nullptr);
    Select();
}

std::unique_ptr<CoroutineWrapper::Timer> WorkerStateMachine::MoverTimer(void (WorkerStateMachine::*action)(),
                                                                        float seconds) {
    return std::make_unique<CoroutineWrapper::Timer>(
        &_parts.mover, [this, action] { (this->*action)(); }, seconds);
}

} // namespace StateMachine::NPC
