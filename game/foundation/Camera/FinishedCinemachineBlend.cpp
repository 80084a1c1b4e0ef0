/*
 * Turns the brain's two camera reports into one FinishedEvent: a cut raises it directly, an
 * activation starts a timer as long as the active blend. The brain must outlive this object,
 * because the destructor unsubscribes through the kept reference.
 */
#include "game/foundation/Camera/FinishedCinemachineBlend.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"

#include <algorithm>

FinishedCinemachineBlend::FinishedCinemachineBlend(engine::CameraBrain& brain) : _brain(brain) {
    _activatedToken = brain.CameraActivatedEvent.Subscribe(
        [this](engine::VirtualCamera* incoming, engine::VirtualCamera* outgoing) {
            OnCameraActivated(incoming, outgoing);
        });
    _cutToken = brain.CameraCutEvent.Subscribe(
        [this](engine::VirtualCamera* incoming, engine::VirtualCamera* outgoing) {
            OnCameraCut(incoming, outgoing);
        });
}

FinishedCinemachineBlend::~FinishedCinemachineBlend() {
    _brain.CameraActivatedEvent.Unsubscribe(_activatedToken);
    _brain.CameraCutEvent.Unsubscribe(_cutToken);
}

void FinishedCinemachineBlend::OnCameraActivated(engine::VirtualCamera*, engine::VirtualCamera*) {
    const engine::CameraBrain::Blend* blend = _brain.ActiveBlend();
    // Without an active blend there is no duration to wait for, so nothing is raised from here.
    if (!blend) {
        return;
    }
    // Ended timers go when the next blend starts. One whose action is running still counts as
    // processing, so a handler that starts another blend does not destroy it.
    std::erase_if(_blendTimers, [](const auto& timer) { return !timer->IsProcessing(); });
    auto timer = std::make_unique<CoroutineWrapper::Timer>(
        _brain.MainCamera(), [this] { FinishedEvent.Raise(); }, blend->duration);
    timer->Start();
    _blendTimers.push_back(std::move(timer));
}

void FinishedCinemachineBlend::OnCameraCut(engine::VirtualCamera*, engine::VirtualCamera*) {
    FinishedEvent.Raise();
}
