#pragma once

#include "app/desktop/Matrix4.h"

namespace engine {
class Engine;
}

// Where the scene is seen from this frame: the scene camera the camera brain moves, with its field
// of view.
struct CameraView {
    engine::Vector3 position;
    engine::Quaternion rotation;
    Matrix4 viewProjection;

    // Without a scene camera (the boot scene, test scenes) the view looks down on the origin from
    // the south, as the levels' cameras do.
    static CameraView Of(engine::Engine& engine, float aspect);
};
