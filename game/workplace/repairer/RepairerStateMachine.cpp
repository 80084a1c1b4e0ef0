/*
 * Drives a repairer round its loop by events. Entering the choice raises one, OnSelectedZone reads
 * the chosen zone from the shared RepairerData and starts the walk, and the mover's arrival leads
 * to the repair or the wait. A zone that lights, is entered, is left or is finished can bring on
 * Replan, which begins the round again. _achieved tells whether the present target has been
 * reached. StartWork must run first, since it hooks up the choice.
 */
#include "game/workplace/repairer/RepairerStateMachine.h"

#include "game/goods/movement/BaseMover.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/workplace/npc/Listen.h"
#include "game/workplace/npc/MoveData.h"
#include "game/workplace/npc/MoveNPCState.h"
#include "game/workplace/npc/WaitNPCState.h"
#include "game/workplace/repairer/RepairerData.h"
#include "game/workplace/repairer/RepairerStates.h"
#include "game/workplace/rooms/BaseRoom.h"

namespace StateMachine::NPC {

// The states and the machine share one RepairerData and one MoveData, which is how a zone chosen
// in one state reaches the others. They are held by reference and must outlive the machine.
std::unique_ptr<RepairerStateMachine> RepairerStateMachine::Make(const RepairerParts& parts) {
    OwnedStates states;
    states.push_back(std::make_unique<FindRepairPlaceNPCState>(parts.rooms, parts.repairerData));
    states.push_back(std::make_unique<MoveNPCState>(parts.mover, parts.moveData));
    states.push_back(std::make_unique<RepairNPCState>(parts.repairerData, parts.animator));
    return std::make_unique<RepairerStateMachine>(std::move(states), std::make_unique<WaitNPCState>(), parts);
}

RepairerStateMachine::RepairerStateMachine(OwnedStates states, std::unique_ptr<BaseNPCState> defaultState,
                                           const RepairerParts& parts)
    : NPCStateMachine(std::move(states), std::move(defaultState)), _parts(parts) {
}

RepairerStateMachine::~RepairerStateMachine() = default;

void RepairerStateMachine::StartWork() {
    // The choice is listened to before Replan enters it; otherwise the first selected zone would
    // go unheard and no walk would start.
    Listen(State<FindRepairPlaceNPCState>().EnteredStateEvent, this, &RepairerStateMachine::OnSelectedZone,
           true);
    ListenToZones(true);
    Replan();
}

void RepairerStateMachine::Detach() {
    Listen(State<FindRepairPlaceNPCState>().EnteredStateEvent, this, &RepairerStateMachine::OnSelectedZone,
           false);
    ListenToZones(false);
    ListenToArrival(nullptr);
    // A zone given up earlier can still hold a listener, so the zones of all rooms are cleared,
    // not just the current one.
    for (Tessary::Room::BaseRoom* room : _parts.rooms) {
        for (ActivationZone* zone : room->ActivationZones()) {
            ListenToTarget(*zone, false);
            Listen(zone->LeavingEvent, this, &RepairerStateMachine::OnLeavingZone, false);
        }
    }
}

// An arrival heard at once enters the repair inside the choice, whose end would leave the choice
// current: the repair is put back as current so that the next change leaves it.
void RepairerStateMachine::Replan() {
    ChangeState(State<WaitNPCState>());
    ChangeState(State<FindRepairPlaceNPCState>());
    // OnSelectedZone clears the flag during the choice, so true here means that the walk ended
    // within this very call.
    if (_achieved) {
        SetCurrentState(&State<RepairNPCState>());
    }
}

// Every listener is in place before the walk starts, since a walk to where it stands ends at once.
void RepairerStateMachine::OnSelectedZone(BaseNPCState&) {
    BaseActivationZone* zone = _parts.repairerData.CurrentActivationZone();
    _achieved = false;
    if (!zone) {
        ListenToZones(true);
        _parts.moveData.SetMoveTarget(_parts.repairerData.WaitPoint());
        ListenToArrival(&RepairerStateMachine::OnAchieveWaitPoint);
        ChangeState(State<MoveNPCState>());
        return;
    }
    ListenToZones(false);
    _parts.moveData.SetMoveTarget(&zone->Position());
    ListenToTarget(*zone, true);
    ListenToArrival(&RepairerStateMachine::OnAchieveTarget);
    ChangeState(State<MoveNPCState>());
}

void RepairerStateMachine::OnAchieveWaitPoint() {
    ListenToArrival(nullptr);
    ChangeState(State<WaitNPCState>());
}

void RepairerStateMachine::OnAchieveTarget() {
    // Set before the repair starts: joining the zone can raise EnteringPlaceEvent, and
    // OnEnteredZone must take that entry for the repairer's own.
    _achieved = true;
    ListenToArrival(nullptr);
    ChangeState(State<RepairNPCState>());
}

// The zone's first activator came in: the repairer itself, or somebody who got there first.
void RepairerStateMachine::OnEnteredZone(BaseActivationZone& zone) {
    ListenToArrival(nullptr);
    Listen(zone.EnteringPlaceEvent, this, &RepairerStateMachine::OnEnteredZone, false);
    if (_achieved) {
        return;
    }
    // Somebody else is in the zone now: its finish is no longer awaited, its leaving is, and
    // another zone is sought meanwhile.
    Listen(zone.ActivatingEvent, this, &RepairerStateMachine::OnActivatingZone, false);
    Listen(zone.LeavingEvent, this, &RepairerStateMachine::OnLeavingZone, true);
    Replan();
}

void RepairerStateMachine::OnLeavingZone(BaseActivationZone& zone) {
    Listen(zone.LeavingEvent, this, &RepairerStateMachine::OnLeavingZone, false);
    // A repairer already at work in another zone stays there; one that walks or waits chooses
    // again, as the zone just left may be free.
    if (!_achieved) {
        Replan();
    }
}

void RepairerStateMachine::OnActivatingZone(BaseActivationZone& zone) {
    // A walk given up after a leaving keeps the listeners on its old target, so a finish counts
    // only for the current zone.
    if (&zone != _parts.repairerData.CurrentActivationZone()) {
        return;
    }
    ListenToTarget(zone, false);
    ListenToArrival(nullptr);
    Replan();
}

void RepairerStateMachine::ListenToZones(bool on) {
    for (Tessary::Room::BaseRoom* room : _parts.rooms) {
        for (ActivationZone* zone : room->ActivationZones()) {
            Listen(zone->EnabledActivationZoneEvent, this, &RepairerStateMachine::OnEnabledZone, on);
        }
    }
}

void RepairerStateMachine::ListenToTarget(BaseActivationZone& zone, bool on) {
    Listen(zone.ActivatingEvent, this, &RepairerStateMachine::OnActivatingZone, on);
    Listen(zone.EnteringPlaceEvent, this, &RepairerStateMachine::OnEnteredZone, on);
}

// One arrival listener at a time: the one for the walk under way, or none.
void RepairerStateMachine::ListenToArrival(void (RepairerStateMachine::*onArrival)()) {
    // Both handlers come off because nothing records which one was on.
    Listen(_parts.mover.GoalAchievingEvent, this, &RepairerStateMachine::OnAchieveWaitPoint, false);
    Listen(_parts.mover.GoalAchievingEvent, this, &RepairerStateMachine::OnAchieveTarget, false);
    if (onArrival) {
        _parts.mover.GoalAchievingEvent.Subscribe(this, onArrival);
    }
}

} // namespace StateMachine::NPC
