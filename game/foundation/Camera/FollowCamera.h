#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/foundation/SceneCheck/SceneRules.h"

#include <optional>

#include <string>

// Holds the player-follow virtual camera: enabling or disabling this component hands the view
// to that camera or takes it away.
class FollowCamera : public engine::Component {
  public:
    // The follow target's position, every frame.
    engine::Event<engine::Vector3> TargetChangedPositionEvent;

    // What keeps the rig from working: an empty reference, or a follow camera that could never be
    // the live one. A scene holding such a rig fails to load.
    std::optional<FieldFault> Validate() const;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The virtual camera follows the new target too, so a show of another character points at it.
    void ChangeTarget(engine::Transform* target);
    // Text that does not parse and values of 0 or less keep the old speed.
    void ChangeSpeed(const std::string& value);
    void ChangeSpeed(float value);
    void RotateBilboardToCamera();

    float CameraSpeed() const { return _cameraSpeed; }
    engine::Transform* Target() const { return _target; }
    engine::Vector3 DistanceToTarget() const { return _distanceToTarget; }
    void SetDistanceToTarget(engine::Vector3 distance) { _distanceToTarget = distance; }

    template <class B> static void Describe(B& t) {
        t.Field("_target", &FollowCamera::_target)
            .Field("_cameraSpeed", &FollowCamera::_cameraSpeed)
            .Field("_camera", &FollowCamera::_camera)
            .Field("_deltaResize", &FollowCamera::_deltaResize);
    }

  private:
    engine::Transform* _target = nullptr;
    float _cameraSpeed = 0;
    engine::VirtualCamera* _camera = nullptr;
    engine::Vector3 _distanceToTarget;
    float _deltaResize = 0;
};
