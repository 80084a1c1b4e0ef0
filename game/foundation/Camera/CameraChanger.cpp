/*
 * Runs a camera shot once an activator fires: a delay timer comes first, then the shot joins the
 * queue. Its transit raises the camera and starts a second timer that resets it, while the
 * animation waits for the blend to finish.
 */
#include "game/foundation/Camera/CameraChanger.h"

#include "engine/core/GameObject.h"

#include <stdexcept>

void CameraChanger::Contructor(Tessary::Camera::TransitionQueue& cameraQueue,
                               FinishedCinemachineBlend& finishedBlend) {
    SetFinishedBlend(&finishedBlend);
    _cameraQueue = &cameraQueue;
}

void CameraChanger::Awake() {
    _caneraChangerTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { ResetCamera(); }, _duration);
    _delayTimer = std::make_unique<CoroutineWrapper::Timer>(
        this, [this] { Enqueue(); }, TimeDelay());
    for (Activator::BaseActivator* activator : _activators) {
        if (activator) {
            activator->ActivatedEvent.Subscribe(this, &CameraChanger::Activate);
        }
    }
}

// Activators may outlive this zone; they must not call into it afterwards.
void CameraChanger::OnDestroy() {
    for (Activator::BaseActivator* activator : _activators) {
        if (activator) {
            activator->ActivatedEvent.Unsubscribe(this, &CameraChanger::Activate);
        }
    }
}

void CameraChanger::Activate() {
    // Called here just to drop the activator subscriptions, so a later activation, from whichever
    // activator, does not start the shot again.
    OnDestroy();
    FinishedTargetEvent.Subscribe(this, &CameraChanger::PlayAnimation);
    _delayTimer->Start();
}

void CameraChanger::Enqueue() {
    if (!_cameraQueue) {
        throw std::runtime_error("camera zone on '" + GetGameObject().Name() +
                                 "' was not composed: no shot queue");
    }
    _cameraQueue->AddCamera(*this);
}

void CameraChanger::TransitWithDelay() {
    // The base part throws when the camera or the blend watcher is missing, so it goes before the
    // reset timer.
    BaseCinemachineTransition::TransitWithDelay();
    // _duration counts from the start of the blend, not from its arrival.
    _caneraChangerTimer->Start();
}

void CameraChanger::PlayAnimation() {
    FinishedTargetEvent.Unsubscribe(this, &CameraChanger::PlayAnimation);
    if (_proceduralAnimation) {
        _proceduralAnimation->Play();
    }
}
