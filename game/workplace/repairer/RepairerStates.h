#pragma once

#include "game/goods/zones/ITriggerActivator.h"
#include "game/workplace/npc/BaseNPCState.h"

#include <vector>

class ActivationZone;
class BaseActivationZone;

namespace engine {
class Animator;
}

namespace Tessary::NPC {
class RepairerData;
}

namespace Tessary::Room {
class BaseRoom;
}

namespace StateMachine::NPC {

// Chooses the zone to repair: a free lit zone of the current room first, else the first free lit zone
// of the rooms in order; none when nothing is lit or every lit zone has somebody in it.
class FindRepairPlaceNPCState final : public BaseNPCState {
  public:
    FindRepairPlaceNPCState(std::vector<Tessary::Room::BaseRoom*> rooms, Tessary::NPC::RepairerData& data)
        : _rooms(std::move(rooms)), _data(data) {}

    const std::vector<Tessary::Room::BaseRoom*>& Rooms() const { return _rooms; }

    void EnterState() override;
    void ExitState() override { RaiseExited(); }

  private:
    void Choose();
    static ActivationZone* FreeZone(const Tessary::Room::BaseRoom& room, bool notActivated);

    std::vector<Tessary::Room::BaseRoom*> _rooms;
    Tessary::NPC::RepairerData& _data;
};

// Stands in the current zone as one of its activators, as strong as the repairer's power.
class RepairNPCState final : public BaseNPCState, public ITriggerActivator {
  public:
    RepairNPCState(Tessary::NPC::RepairerData& data, engine::Animator* animator)
        : _data(data), _animator(animator) {}

    void EnterState() override;
    void ExitState() override;

    float Priority() const override;
    void SetPriority(float priority) override;
    void EnableActivator() override {}
    void DisableActivator() override {}

  private:
    void ShowFixing(bool on);

    Tessary::NPC::RepairerData& _data;
    engine::Animator* _animator;
    // The zone joined on entry: the choice may have moved on by the exit.
    BaseActivationZone* _zone = nullptr;
};

} // namespace StateMachine::NPC
