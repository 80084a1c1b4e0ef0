/*
 * Turns the main camera's pose and field of view into one matrix for drawing, falling back to a
 * fixed pose when there is no camera brain or it has no camera.
 */
#include "app/desktop/CameraView.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"

namespace {

constexpr float NEAR_PLANE = 0.1f;
constexpr float FAR_PLANE = 500.0f;
constexpr float FALLBACK_FOV = 60.0f;
// Looking down at 45 degrees from a height of 14 meets the ground at z = -2, close to the origin.
constexpr engine::Vector3 FALLBACK_POSITION{0, 14, -16};
constexpr engine::Vector3 FALLBACK_ANGLES{45, 0, 0};

} // namespace

CameraView CameraView::Of(engine::Engine& engine, float aspect) {
    auto* brain = engine.FindModule<engine::CameraBrain>();
    engine::Camera* camera = brain ? brain->MainCamera() : nullptr;
    CameraView view;
    float fov = FALLBACK_FOV;
    if (camera) {
        view.position = camera->GetTransform().Position();
        view.rotation = camera->GetTransform().Rotation();
        fov = camera->FieldOfView();
    } else {
        view.position = FALLBACK_POSITION;
        view.rotation = engine::Quaternion::Euler(FALLBACK_ANGLES);
    }
    // Applied from right to left: the view brings a point from the world to the camera, then the
    // projection takes it to the screen.
    view.viewProjection = Matrix4::Perspective(fov, aspect, NEAR_PLANE, FAR_PLANE) *
                          Matrix4::View(view.position, view.rotation);
    return view;
}
