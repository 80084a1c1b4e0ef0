#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include "game/progression/bonus/BaseBonus.h"
#include <memory>
#include <vector>

namespace StateMachine::NPC {
class BaseNPCState;
class WorkerMachine;
class WorkerStateMachine;
} // namespace StateMachine::NPC

namespace Tessary::Toilet {
class ToiletRoom;
}

namespace Tessary::NPC {

// A seated worker. Now and then (`_beforeGoToiletTime` give or take `_timeDelta` seconds, counted
// from the first frame and from each return) it leaves for the toilet, unless its bonus runs, the
// toilet room is shut or its state does not allow it; then it tries again after a fresh wait. It
// tells its room when it leaves, sleeps, wakes and is back.
class Worker : public engine::Component {
  public:
    // A drawn wait this short or shorter would end inside its own start.
    static constexpr float MIN_TOILET_TIME = 0.1f;

    engine::Event<> ArrivedOnWorkEvent;
    engine::Event<> WentToiletEvent;
    engine::Event<> SleepedEvent;
    engine::Event<> WokedEvent;

    Worker();
    ~Worker() override;

    // Before the creation step: the block's toilet room and the worker's own machine.
    void SetUp(Toilet::ToiletRoom& toiletRoom,
               std::unique_ptr<StateMachine::NPC::WorkerStateMachine> machine);
    // In a worker's own context: the machine and toilet room the context built; without one the
    // worker waits for `SetUp`.
    void Compose(const std::vector<StateMachine::NPC::WorkerMachine*>& machines);
    void SetBonus(BaseBonus* bonus) { _bonus = bonus; }

    StateMachine::NPC::WorkerStateMachine& StateMachine() const { return *_stateMachine; }
    Toilet::ToiletRoom* ToiletRoom() const { return _toiletRoom; }
    const CoroutineWrapper::Timer* GoToiletTimer() const { return _goToiletTimer.get(); }
    float GoToiletWait() const { return _goToiletWait; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void GoToilet();

    template <class B> static void Describe(B& t) {
        t.Field("_beforeGoToiletTime", &Worker::_beforeGoToiletTime)
            .Field("_bonus", &Worker::_bonus)
            .Field("_timeDelta", &Worker::_timeDelta)
            .Inject(&Worker::Compose);
    }

  private:
    void RearmToiletTimer();
    void MakeToiletTimer();
    void OnArriveToWork(StateMachine::NPC::BaseNPCState&);
    void ListenForReturn(bool on);
    void RaiseSleeped() { SleepedEvent.Raise(); }
    void RaiseWoked() { WokedEvent.Raise(); }

    float _beforeGoToiletTime = 60;
    BaseBonus* _bonus = nullptr;
    float _timeDelta = 5;
    Toilet::ToiletRoom* _toiletRoom = nullptr;
    std::unique_ptr<StateMachine::NPC::WorkerStateMachine> _stateMachine;
    std::unique_ptr<CoroutineWrapper::Timer> _goToiletTimer;
    std::unique_ptr<CoroutineWrapper::Timer> _retiredTimer;
    float _goToiletWait = 0;
};

} // namespace Tessary::NPC
