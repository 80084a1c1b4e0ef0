/*
 * Transit arms a listener on FinishedTargetEvent, the listener starts the timer, and the timer's
 * end resets the camera. Awake must have built the timer before that event comes.
 */
#include "game/foundation/Camera/CinemachineCameraTransition.h"

#include "engine/camera/VirtualCamera.h"

namespace Tessary::Camera {

void CinemachineCameraTransition::Awake() {
    _caneraChangerTimer = std::make_unique<CoroutineWrapper::Timer>(
        &ShotCamera(), [this] { ResetCamera(); }, _duration);
}

void CinemachineCameraTransition::Transit() {
    BaseCinemachineTransition::Transit();
    // Dropping an earlier subscription first keeps a second transit from starting the timer twice
    // on one arrival.
    FinishedTargetEvent.Unsubscribe(this, &CinemachineCameraTransition::OnTargeted);
    FinishedTargetEvent.Subscribe(this, &CinemachineCameraTransition::OnTargeted);
}

void CinemachineCameraTransition::OnTargeted() {
    FinishedTargetEvent.Unsubscribe(this, &CinemachineCameraTransition::OnTargeted);
    _caneraChangerTimer->Start();
}

} // namespace Tessary::Camera
