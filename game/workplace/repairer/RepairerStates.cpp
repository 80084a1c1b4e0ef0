/*
 * Picks the repairer's next zone and then holds the repairer in it as an activator. The choice
 * writes the zone and room to RepairerData before it raises its entered event, and the repair
 * reads the zone from there on entry. Entry and exit of the repair switch the animation flag, and
 * both work without an animator.
 */
#include "game/workplace/repairer/RepairerStates.h"

#include "engine/media/Animator.h"
#include "game/goods/zones/ActivationZone.h"
#include "game/workplace/repairer/RepairerData.h"
#include "game/workplace/rooms/BaseRoom.h"

#include <utility>

namespace StateMachine::NPC {

void FindRepairPlaceNPCState::EnterState() {
    Choose();
    RaiseEntered();
}

// A zone whose repair has just completed is already switched off, so it is never chosen again.
void FindRepairPlaceNPCState::Choose() {
    // The current room's activated zones are passed over here, but the second pass goes through
    // the rooms without that test and may still take one.
    if (Tessary::Room::BaseRoom* room = _data.CurrentRoom()) {
        if (ActivationZone* zone = FreeZone(*room, true)) {
            _data.SetCurrentActivationZone(zone);
            return;
        }
    }
    for (Tessary::Room::BaseRoom* room : _rooms) {
        if (ActivationZone* zone = FreeZone(*room, false)) {
            _data.SetCurrentRoom(room);
            _data.SetCurrentActivationZone(zone);
            return;
        }
    }
    _data.SetCurrentRoom(nullptr);
    _data.SetCurrentActivationZone(nullptr);
}

ActivationZone* FindRepairPlaceNPCState::FreeZone(const Tessary::Room::BaseRoom& room, bool notActivated) {
    for (ActivationZone* zone : room.ActivationZones()) {
        if (zone->IsEnabled() && zone->Activators().empty() && !(notActivated && zone->IsActivated())) {
            return zone;
        }
    }
    return nullptr;
}

void RepairNPCState::EnterState() {
    ShowFixing(true);
    _zone = _data.CurrentActivationZone();
    if (_zone) {
        _zone->AppendActivator(*this);
    }
    RaiseEntered();
}

void RepairNPCState::ExitState() {
    ShowFixing(false);
    // _zone is cleared before the zone is left, so a repeated exit removes the activator only
    // once.
    if (BaseActivationZone* zone = std::exchange(_zone, nullptr)) {
        zone->RemoveActivator(*this);
    }
    RaiseExited();
}

float RepairNPCState::Priority() const {
    return _data.RepairerPower();
}

void RepairNPCState::SetPriority(float priority) {
    _data.SetRepairerPower(priority);
}

void RepairNPCState::ShowFixing(bool on) {
    if (_animator) {
        _animator->SetBool("IsFxing", on);
    }
}

} // namespace StateMachine::NPC
