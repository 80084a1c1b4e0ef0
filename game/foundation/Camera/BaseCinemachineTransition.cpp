#include "game/foundation/Camera/BaseCinemachineTransition.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/foundation/Camera/FinishedCinemachineBlend.h"

#include <stdexcept>

namespace Tessary::Camera {

void BaseCinemachineTransition::Transit() {
    TransitWithDelay();
    _isComplete = false;
}

void BaseCinemachineTransition::TransitWithDelay() {
    ShotCamera().SetPriority(SHOT_PRIORITY);
    if (!_finishedBlend) {
        throw std::runtime_error("shot on '" + GetGameObject().Name() +
                                 "' was not composed: no blend watcher");
    }
    // A second transit before arrival still reports the arrival once.
    _finishedBlend->FinishedEvent.Unsubscribe(this, &BaseCinemachineTransition::OnTargeted);
    _finishedBlend->FinishedEvent.Subscribe(this, &BaseCinemachineTransition::OnTargeted);
}

void BaseCinemachineTransition::OnTargeted() {
    _finishedBlend->FinishedEvent.Unsubscribe(this, &BaseCinemachineTransition::OnTargeted);
    FinishedTargetEvent.Raise();
}

// The priority drops only after the event, so a shot started by a listener blends from this one.
void BaseCinemachineTransition::ResetCamera() {
    _isComplete = true;
    _finishedTransitionEvent.Raise();
    ShotCamera().SetPriority(IDLE_PRIORITY);
}

engine::VirtualCamera& BaseCinemachineTransition::ShotCamera() const {
    if (!_camera) {
        throw std::runtime_error("field '_camera' of the shot on '" + GetGameObject().Name() + "' is empty");
    }
    return *_camera;
}

} // namespace Tessary::Camera
