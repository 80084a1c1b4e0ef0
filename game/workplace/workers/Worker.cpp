/*
 * Sends a worker to the toilet on a random timer and passes its machine's sleep and wake events on
 * as its own. The machine and toilet room must be set before Awake, which makes the timer; Start
 * then runs both. GoToilet either hands over to the machine and leaves the timer stopped, or draws
 * a fresh wait. The exit of the walk back to work starts the timer again.
 */
#include "game/workplace/workers/Worker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/progression/bonus/BaseBonus.h"
#include "game/workplace/composition/CharacterMachines.h"
#include "game/workplace/toilets/ToiletRoom.h"
#include "game/workplace/workers/WorkerStateMachine.h"

#include <algorithm>
#include <stdexcept>

namespace Tessary::NPC {

using StateMachine::NPC::GoWorkNPCState;

Worker::Worker() = default;
Worker::~Worker() = default;

void Worker::SetUp(Toilet::ToiletRoom& toiletRoom,
                   std::unique_ptr<StateMachine::NPC::WorkerStateMachine> machine) {
    _toiletRoom = &toiletRoom;
    _stateMachine = std::move(machine);
}

void Worker::Compose(const std::vector<StateMachine::NPC::WorkerMachine*>& machines) {
    if (!machines.empty()) {
        SetUp(machines.front()->ToiletRoom(), machines.front()->Take());
    }
}

void Worker::Awake() {
    if (!_stateMachine || !_toiletRoom) {
        throw std::logic_error("worker '" + GetGameObject().Name() + "' has no state machine or toilet room");
    }
    MakeToiletTimer();
    _stateMachine->SleepedEvent.Subscribe(this, &Worker::RaiseSleeped);
    _stateMachine->WokedEvent.Subscribe(this, &Worker::RaiseWoked);
}

void Worker::Start() {
    _stateMachine->Start();
    _goToiletTimer->Start();
}

void Worker::OnDestroy() {
    if (_stateMachine) {
        _stateMachine->Detach();
    }
}

void Worker::MakeToiletTimer() {
    const float drawn =
        GetEngine().GetRandom().Range(_beforeGoToiletTime - _timeDelta, _beforeGoToiletTime + _timeDelta);
    // The floor matters when the spread exceeds the base: 3 give or take 5 may draw -1, which
    // becomes 0.1. The defaults, 60 and 5, draw from 55 to 65.
    _goToiletWait = std::max(drawn, MIN_TOILET_TIME);
    // The timer being replaced may be the one whose end runs this.
    _retiredTimer = std::move(_goToiletTimer);
    _goToiletTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { GoToilet(); }, _goToiletWait);
}

void Worker::RearmToiletTimer() {
    _goToiletTimer->Stop();
    MakeToiletTimer();
    _goToiletTimer->Start();
}

void Worker::GoToilet() {
    if (!_toiletRoom->GetGameObject().ActiveInHierarchy() || (_bonus && _bonus->InProgress())) {
        RearmToiletTimer();
        return;
    }
    // Listening starts before the change, so a return that happens inside SelectGoToilet would
    // still be heard; a refusal takes it back.
    ListenForReturn(true);
    _goToiletTimer->Stop();
    if (!_stateMachine->SelectGoToilet()) {
        ListenForReturn(false);
        RearmToiletTimer();
        return;
    }
    WentToiletEvent.Raise();
}

void Worker::OnArriveToWork(StateMachine::NPC::BaseNPCState&) {
    // Dropped first, so a second exit of the walking state can't draw another wait and announce
    // the same return twice.
    ListenForReturn(false);
    _goToiletTimer->Stop();
    MakeToiletTimer();
    ArrivedOnWorkEvent.Raise();
    _goToiletTimer->Start();
}

void Worker::ListenForReturn(bool on) {
    auto& exited = _stateMachine->State<GoWorkNPCState>().ExitedStateEvent;
    exited.Unsubscribe(this, &Worker::OnArriveToWork);
    if (on) {
        exited.Subscribe(this, &Worker::OnArriveToWork);
    }
}

} // namespace Tessary::NPC
