#pragma once

#include "game/progression/bonus/BaseBonusWithTimer.h"
#include "game/workplace/IBonusable.h"

#include <vector>

namespace StateMachine::NPC {
class WorkerMachine;
class WorkerStateMachine;
} // namespace StateMachine::NPC

namespace Tessary::Bonus {

// A timed bonus that lives in its worker's context: it is handed the worker's state machine and
// what its room's machine offers to bonuses.
class WorkerBonus : public BaseBonusWithTimer {
  public:
    void Constructor(const std::vector<IBonusable*>& bonusable, StateMachine::NPC::WorkerMachine& worker);
    // Outside a worker's context, the machine to drive.
    void SetWorker(StateMachine::NPC::WorkerStateMachine* worker) { _worker = worker; }

    const std::vector<IBonusable*>& Bonusable() const { return _bonusable; }
    StateMachine::NPC::WorkerStateMachine* Worker() const { return _worker; }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseBonusWithTimer>();
        t.Inject(&WorkerBonus::Constructor);
    }

  protected:
    WorkerBonus() = default;

    std::vector<IBonusable*> _bonusable;
    StateMachine::NPC::WorkerStateMachine* _worker = nullptr;
};

} // namespace Tessary::Bonus
