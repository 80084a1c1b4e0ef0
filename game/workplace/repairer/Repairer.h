#pragma once

#include "engine/core/Component.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <memory>
#include <vector>

class ITriggerActivator;

namespace engine {
class Animator;
}

namespace StateMachine::NPC {
class RepairerMachine;
class RepairerStateMachine;
} // namespace StateMachine::NPC

namespace Tessary::NPC {

// The repairer on the scene: its loop starts `_startDelay` seconds after its first frame. Its power
// is the strength it repairs with, shared by its repair states.
class Repairer : public engine::Component {
  public:
    Repairer();
    ~Repairer() override;

    // Before the creation step: its machine, animator and the activator that carries its power.
    void Constructor(std::unique_ptr<StateMachine::NPC::RepairerStateMachine> stateMachine,
                     engine::Animator* animator, ITriggerActivator& activator);
    // In its own context: the machine, animator and second repair state the context built; without
    // them it waits for `Constructor`.
    void Compose(const std::vector<StateMachine::NPC::RepairerMachine*>& machines);
    StateMachine::NPC::RepairerStateMachine& StateMachine() const { return *_stateMachine; }
    engine::Animator* Animator() const { return _animator; }
    float Power() const;
    void SetPower(float power);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class B> static void Describe(B& t) {
        t.Field("_startDelay", &Repairer::_startDelay).Inject(&Repairer::Compose);
    }

  private:
    float _startDelay = 3;
    std::unique_ptr<StateMachine::NPC::RepairerStateMachine> _stateMachine;
    engine::Animator* _animator = nullptr;
    ITriggerActivator* _activator = nullptr;
    std::unique_ptr<CoroutineWrapper::Timer> _startTimer;
};

} // namespace Tessary::NPC
