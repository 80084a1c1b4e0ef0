#pragma once

#include "game/workplace/npc/NPCStateMachine.h"

#include <memory>
#include <vector>

class BaseActivationZone;
class BaseMover;

namespace engine {
class Animator;
}

namespace Tessary::NPC {
class MoveData;
class RepairerData;
} // namespace Tessary::NPC

namespace Tessary::Room {
class BaseRoom;
}

namespace StateMachine::NPC {

struct RepairerParts {
    BaseMover& mover;
    engine::Animator* animator;
    std::vector<Tessary::Room::BaseRoom*> rooms;
    Tessary::NPC::RepairerData& repairerData;
    Tessary::NPC::MoveData& moveData;
};

// The repairer's loop: it walks to a lit zone nobody stands in and works in it until it is repaired,
// then chooses again; with nothing to do it walks to its wait point and waits for a zone to light.
// When somebody else steps into its zone first it turns away at once, and once more when that one
// leaves the zone. To re-plan is to pass through the wait and enter the choice again.
class RepairerStateMachine final : public NPCStateMachine {
  public:
    // The wait (default), the choice, the walk and one repair state.
    static std::unique_ptr<RepairerStateMachine> Make(const RepairerParts& parts);

    RepairerStateMachine(OwnedStates states, std::unique_ptr<BaseNPCState> defaultState,
                         const RepairerParts& parts);
    ~RepairerStateMachine() override;

    void StartWork();
    // Drops every listener, for a repairer whose scene is going away.
    void Detach();

    template <class S> S& State() const { return TypeStatesDict().Get<S>(); }

  private:
    void Replan();
    void OnSelectedZone(BaseNPCState&);
    void OnAchieveWaitPoint();
    void OnAchieveTarget();
    void OnEnteredZone(BaseActivationZone& zone);
    void OnLeavingZone(BaseActivationZone& zone);
    void OnActivatingZone(BaseActivationZone& zone);
    void OnEnabledZone(BaseActivationZone&) { Replan(); }
    void ListenToZones(bool on);
    void ListenToTarget(BaseActivationZone& zone, bool on);
    void ListenToArrival(void (RepairerStateMachine::*onArrival)());

    RepairerParts _parts;
    bool _achieved = false;
};

} // namespace StateMachine::NPC
