/*
 * Holds a repairer's state machine on its scene object and sets it going after a delay. The
 * machine, animator and activator come in through Constructor or Compose, Awake checks them and
 * builds the timer, Start runs it, and its end calls StartWork. Power is kept in the activator,
 * not here.
 */
#include "game/workplace/repairer/Repairer.h"

#include "engine/core/GameObject.h"
#include "game/goods/zones/ITriggerActivator.h"
#include "game/workplace/composition/CharacterMachines.h"
#include "game/workplace/repairer/RepairerStateMachine.h"

#include <stdexcept>

namespace Tessary::NPC {

Repairer::Repairer() = default;
Repairer::~Repairer() = default;

void Repairer::Constructor(std::unique_ptr<StateMachine::NPC::RepairerStateMachine> stateMachine,
                           engine::Animator* animator, ITriggerActivator& activator) {
    _stateMachine = std::move(stateMachine);
    _animator = animator;
    _activator = &activator;
}

void Repairer::Compose(const std::vector<StateMachine::NPC::RepairerMachine*>& machines) {
    if (!machines.empty()) {
        // Only the first entry is used, and an empty list leaves the fields as they were.
        StateMachine::NPC::RepairerMachine& built = *machines.front();
        Constructor(built.Take(), &built.Animator(), built.Activator());
    }
}

float Repairer::Power() const {
    return _activator->Priority();
}

void Repairer::SetPower(float power) {
    _activator->SetPriority(power);
}

void Repairer::Awake() {
    // A missing part stops here with the object's name instead of failing later, when the timer
    // fires.
    if (!_stateMachine || !_activator) {
        throw std::logic_error("repairer '" + GetGameObject().Name() + "' has no state machine or activator");
    }
    _startTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { _stateMachine->StartWork(); }, _startDelay);
}

void Repairer::Start() {
    _startTimer->Start();
}

void Repairer::OnDestroy() {
    if (_stateMachine) {
        _stateMachine->Detach();
    }
}

} // namespace Tessary::NPC
