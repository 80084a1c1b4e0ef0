/*
 * Chooses once, in Awake, how the start of a quest step is shown, and subscribes one of two
 * handlers to the step's StartedEvent. The far handler raises the activator's own event and the
 * near one plays the animation; each unsubscribes itself first, so it acts on one start only.
 * Constructor must supply the player before Awake runs.
 */
#include "game/foundation/Utilities/StartQuestActivator.h"

#include "engine/core/GameObject.h"

#include <stdexcept>
#include <string>

namespace Activator {

void StartQuestActivator::Constructor(IPlayerPosition& player) {
    _player = &player;
}

void StartQuestActivator::Awake() {
    if (!_part) {
        FailEmpty("_part");
    }
    if (!_player) {
        throw std::runtime_error("StartQuestActivator on '" + GetGameObject().Name() +
                                 "' was not composed: no player");
    }
    // Squared lengths are compared, so no root is needed: an offset of (5, 0, 12) gives 169 and
    // counts as far.
    if ((_part->GetTransform().Position() - _player->Position()).SqrMagnitude() >= FAR_SQUARED_DISTANCE) {
        _part->StartedEvent.Subscribe(this, &StartQuestActivator::OnFarPartStarted);
        return;
    }
    // Only the near case needs the animation, so a far step may leave the field empty.
    if (!_baseProceduralAnimation) {
        FailEmpty("_baseProceduralAnimation");
    }
    _part->StartedEvent.Subscribe(this, &StartQuestActivator::OnNearPartStarted);
}

// The step may outlive this activator; its start must not reach a destroyed one.
void StartQuestActivator::OnDestroy() {
    if (_part) {
        // The choice made in Awake is not stored, so both handlers are unsubscribed.
        _part->StartedEvent.Unsubscribe(this, &StartQuestActivator::OnFarPartStarted);
        _part->StartedEvent.Unsubscribe(this, &StartQuestActivator::OnNearPartStarted);
    }
}

void StartQuestActivator::OnFarPartStarted(BaseTutorialPart*) {
    _part->StartedEvent.Unsubscribe(this, &StartQuestActivator::OnFarPartStarted);
    InvokeActivatedEvent();
}

void StartQuestActivator::OnNearPartStarted(BaseTutorialPart*) {
    _part->StartedEvent.Unsubscribe(this, &StartQuestActivator::OnNearPartStarted);
    _baseProceduralAnimation->Play();
}

void StartQuestActivator::FailEmpty(const char* field) const {
    throw std::runtime_error("field '" + std::string(field) + "' of StartQuestActivator on '" +
                             GetGameObject().Name() + "' is empty");
}

} // namespace Activator
