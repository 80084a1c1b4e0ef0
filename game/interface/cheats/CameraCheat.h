#pragma once

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/foundation/Camera/DirectCamera.h"
#include "game/foundation/Camera/FollowCamera.h"

// Switches between the level's camera set-up and a tester's one: another angle of the follow
// camera, both cameras moved by `_offset`. Two switches bring the first set-up back.
class CameraCheat : public engine::Component {
  public:
    static constexpr const char* NEW_LABEL = "NEW";
    static constexpr const char* OLD_LABEL = "OLD";

    bool IsNewCamera() const { return _isNewCamera; }

    void Awake() override;
    void ChangeCamera();

    static void Describe(engine::TypeBuilder<CameraCheat>& t) {
        t.Field("_camera", &CameraCheat::_camera)
            .Field("_dirCamera", &CameraCheat::_dirCamera)
            .Field("_offset", &CameraCheat::_offset)
            .Field("_rotation", &CameraCheat::_rotation)
            .Field("_text", &CameraCheat::_text)
            .Method("ChangeCamera", &CameraCheat::ChangeCamera);
    }

  private:
    // Moves both cameras by `sign` times the offset.
    void Shift(float sign);

    FollowCamera* _camera = nullptr;
    DirectCamera* _dirCamera = nullptr;
    engine::Vector3 _offset;
    engine::Vector3 _rotation;
    engine::Text* _text = nullptr;
    engine::Vector3 _startRotation;
    bool _isNewCamera = false;
};
