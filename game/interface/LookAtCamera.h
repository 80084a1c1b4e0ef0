#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"

// Keeps a world-space canvas parallel to the screen: it takes the scene camera's rotation after
// every frame's updates, and leaves its own position and scale alone.
class LookAtCamera : public engine::Component {
  public:
    void Constructor(engine::Camera& camera) { _camera = &camera; }
    void LateUpdate() override;

    template <class B> static void Describe(B& t) { t.Inject(&LookAtCamera::Constructor); }

  private:
    engine::Camera* _camera = nullptr;
};
