#pragma once

#include "engine/core/Component.h"
#include "game/foundation/CoroutineWrapper/Timer.h"
#include "game/staff/ITrader.h"

#include <memory>
#include <vector>

namespace StateMachine::NPC {
class SecretaryMachine;
class SecretaryStateMachine;
} // namespace StateMachine::NPC

namespace Tessary::NPC {

// The secretary on the scene: her loop starts `_startDelay` seconds after her first frame. A paper
// desk she stands in counts her as its trader.
class Secretary : public engine::Component, public ITrader {
  public:
    Secretary();
    ~Secretary() override;

    // Before the creation step: her own machine.
    void Constructor(std::unique_ptr<StateMachine::NPC::SecretaryStateMachine> stateMachine);
    // In her own context: the machine the context built; without one she waits for `Constructor`.
    void Compose(const std::vector<StateMachine::NPC::SecretaryMachine*>& machines);
    StateMachine::NPC::SecretaryStateMachine& StateMachine() const { return *_stateMachine; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.Field("_startDelay", &Secretary::_startDelay).Inject(&Secretary::Compose);
    }

  private:
    float _startDelay = 3;
    std::unique_ptr<StateMachine::NPC::SecretaryStateMachine> _stateMachine;
    std::unique_ptr<CoroutineWrapper::Timer> _startTimer;
};

} // namespace Tessary::NPC
