/*
 * Chooses one virtual camera per frame and carries the scene camera to its view, either at once or
 * through a timed blend. Components enter and leave the two lists as they are enabled and
 * disabled; the phase hook then runs the step, which picks the live camera, handles a change or
 * advances the blend, and finally writes the pose. The lists hold plain pointers, so a component
 * must leave before it is destroyed.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {

template <class T> void Erase(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// Eases in and out so a blend neither jumps off nor lands abruptly.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

} // namespace

CameraBrain::CameraBrain(Engine& engine) : _engine(engine) {
    engine.SetPhaseHook(FramePhase::CameraBrain, [this] { Step(); });
}

void CameraBrain::Add(VirtualCamera& camera) {
    if (std::find(_virtualCameras.begin(), _virtualCameras.end(), &camera) == _virtualCameras.end()) {
        _virtualCameras.push_back(&camera);
    }
}

void CameraBrain::Remove(VirtualCamera& camera) {
    Erase(_virtualCameras, camera);
}

void CameraBrain::Forget(VirtualCamera& camera) {
    Remove(camera);
    if (_live == &camera) {
        // A destroyed camera must not be reported as the old one.
        _live = nullptr;
        _blending = false;
    }
}

void CameraBrain::Add(Camera& camera) {
    // Erasing first moves a camera that is enabled again to the back, where MainCamera looks.
    Erase(_cameras, camera);
    _cameras.push_back(&camera);
}

void CameraBrain::Remove(Camera& camera) {
    Erase(_cameras, camera);
}

VirtualCamera* CameraBrain::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _virtualCameras) {
        if (!camera->IsActiveAndEnabled() || camera->Priority() <= 0) {
            continue;
        }
        if (!best || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->Stamp() > best->Stamp())) {
            best = camera;
        }
    }
    return best;
}

void CameraBrain::Step() {
    VirtualCamera* live = PickLive();
    if (live != _live) {
        ChangeLive(live);
    } else if (_blending) {
        // The frame that starts a blend adds no time, so it still shows the starting pose.
        _blend.elapsed += _engine.GetTime().DeltaTime();
    }
    MoveMainCamera();
}

void CameraBrain::ChangeLive(VirtualCamera* live) {
    VirtualCamera* old = _live;
    _live = live;
    _blending = false;
    if (!live) {
        return;
    }
    Camera* main = MainCamera();
    if (main && _blendTime > 0) {
        // Blending starts from where the scene camera is now, not from the old virtual camera, so
        // a change in mid-blend causes no jump.
        const Transform& pose = main->GetGameObject().GetTransform();
        _fromPosition = pose.Position();
        _fromRotation = pose.Rotation();
        _blend = {_blendTime, 0};
        _blending = true;
        CameraActivatedEvent.Raise(live, old);
    } else {
        CameraCutEvent.Raise(live, old);
    }
}

void CameraBrain::MoveMainCamera() {
    Camera* main = MainCamera();
    if (!_live || !main) {
        return;
    }
    Vector3 position = _live->ViewPosition();
    Quaternion rotation = _live->ViewRotation();
    if (_blending) {
        // With a 2 s blend and 0.5 s elapsed, t is 0.25 and Smooth gives 0.15625; the goal is read
        // afresh each step, so a moving target is still met at t = 1.
        float t = std::min(_blend.elapsed / _blend.duration, 1.0f);
        position = Vector3::Lerp(_fromPosition, position, Smooth(t));
        rotation = Quaternion::Slerp(_fromRotation, rotation, Smooth(t));
        _blending = t < 1;
    }
    Transform& transform = main->GetGameObject().GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
}

} // namespace engine
