/*
 * Owns the secretary's state machine and starts its loop after a delay. The machine has to arrive
 * through `Compose` or `Constructor` before `Awake`, which throws without one; `Awake` builds the
 * timer and `Start` sets it going.
 */
#include "game/workplace/secretary/Secretary.h"

#include "engine/core/GameObject.h"
#include "game/workplace/composition/CharacterMachines.h"
#include "game/workplace/secretary/SecretaryStateMachine.h"

#include <stdexcept>

namespace Tessary::NPC {

Secretary::Secretary() = default;
Secretary::~Secretary() = default;

void Secretary::Constructor(std::unique_ptr<StateMachine::NPC::SecretaryStateMachine> stateMachine) {
    _stateMachine = std::move(stateMachine);
}

void Secretary::Compose(const std::vector<StateMachine::NPC::SecretaryMachine*>& machines) {
    if (!machines.empty()) {
        // Takes the first machine and passes over the rest; an empty list leaves what
        // `Constructor` may have set.
        Constructor(machines.front()->Take());
    }
}

void Secretary::Awake() {
    if (!_stateMachine) {
        throw std::logic_error("secretary '" + GetGameObject().Name() + "' has no state machine");
    }
    _startTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { _stateMachine->StartWork(); }, _startDelay);
}

void Secretary::Start() {
    _startTimer->Start();
}

void Secretary::OnDestroy() {
    if (_stateMachine) {
        _stateMachine->Detach();
    }
}

} // namespace Tessary::NPC
