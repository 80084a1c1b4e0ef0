#pragma once

#include "engine/core/Event.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/workplace/npc/NPCStateMachine.h"
#include "game/workplace/workers/WorkerStates.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace StateMachine::NPC {

// The seated worker's machine: a table says which state may follow which, and each select step
// changes state and then fits the machine's listeners to it. Two changes pass the table by: the
// arrival back at work, which always leads to happy work, and the end of coffee work, which leaves
// the worker without a state and then selects work or the wait for it.
class WorkerStateMachine final : public NPCStateMachine {
  public:
    using TransitionRules = std::unordered_map<std::type_index, std::vector<std::type_index>>;

    engine::Event<> SleepedEvent;
    engine::Event<> WokedEvent;

    // The table every worker is built with.
    static TransitionRules DefaultRules();
    // One state of each of the eight kinds; the wait for work is the default.
    static OwnedStates MakeStates(const WorkerParts& parts);

    // The machine of a worker with the default table and one state of each kind.
    static std::unique_ptr<WorkerStateMachine> Make(const WorkerParts& parts);

    // Enters the wait for work at once.
    WorkerStateMachine(OwnedStates states, TransitionRules transitionRules,
                       std::unique_ptr<BaseNPCState> defaultState, const WorkerParts& parts);
    ~WorkerStateMachine() override;

    bool TryChangeState(BaseNPCState& state) override;
    // Whether the table lets the worker fall asleep now; asks without changing anything.
    bool CanSleep() const { return Allows(State<SleepNPCState>()); }

    void SelectWaitWork();
    void SelectWork();
    // Whether the worker now goes to the toilet.
    bool SelectGoToilet();
    void SelectSitToilet();
    void SelectGoWork();
    void SelectCoffeeWork();
    void SelectSleep();
    // Work when the machine is workable, else the wait for it.
    void Select();

    // Drops every listener on the work and the toilets, for a worker whose scene is going away.
    void Detach();

    template <class S> S& State() const { return TypeStatesDict().Get<S>(); }

  private:
    bool Allows(const BaseNPCState& state) const;
    template <class S> bool TryChangeTo() { return TryChangeState(State<S>()); }
    void ListenToWork(bool started, bool stopped);
    void ListenToToilets(bool on);
    void SetArrivalListener(bool on);
    void OnArrived(BaseNPCState& state);
    void EndCoffeeWork();
    void OnSleepEntered(BaseNPCState&) { SleepedEvent.Raise(); }
    void OnSleepExited(BaseNPCState&) { WokedEvent.Raise(); }
    void OnToiletEntered(Tessary::Toilet::Toilet& toilet, BaseMover& mover);
    void OnToiletExited(Tessary::Toilet::Toilet& toilet, BaseMover& mover);
    std::unique_ptr<CoroutineWrapper::Timer> MoverTimer(void (WorkerStateMachine::*action)(), float seconds);

    TransitionRules _transitionRules;
    WorkerParts _parts;
    std::unique_ptr<CoroutineWrapper::Timer> _coffeeTimer;
    std::unique_ptr<CoroutineWrapper::Timer> _happyTimer;
};

} // namespace StateMachine::NPC
