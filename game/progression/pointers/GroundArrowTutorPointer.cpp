/*
 * Draws a growing, then scrolling line from the player to the target, using a routine that
 * recalculates the path every frame. `PointToTarget` sets the flag and target before it starts the
 * routine, and `EndPointToTarget` clears both and stops it. One time value drives first the growth
 * and then the scroll, and it also goes to the material.
 */
#include "game/progression/pointers/GroundArrowTutorPointer.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavWorld.h"
#include "game/goods/movement/Player.h"

void GroundArrowTutorPointer::Awake() {
    _pointerCoroutine = std::make_unique<CoroutineWrapper::CoroutineObject>(this, [this] { return Point(); });
}

void GroundArrowTutorPointer::OnDestroy() {
    if (_renderer) {
        _renderer->GetMaterial().SetFloat(engine::LineRenderer::MOVE_TIME, 0);
    }
}

void GroundArrowTutorPointer::PointToTarget(engine::Transform& target) {
    _inProcess = true;
    SetRendererActive(true);
    GetGameObject().SetActive(true);
    _target = &target;
    // Made at the object's first activation: none while a parent is still inactive.
    if (_pointerCoroutine) {
        _pointerCoroutine->Start();
    }
}

void GroundArrowTutorPointer::EndPointToTarget() {
    SetRendererActive(false);
    _target = nullptr;
    _inProcess = false;
    if (_pointerCoroutine) {
        _pointerCoroutine->Stop();
    }
    GetGameObject().SetActive(false);
}

engine::Routine GroundArrowTutorPointer::Point() {
    // Local to the routine, so each new run grows the line from the player again.
    float time = 0;
    std::vector<engine::Vector3> corners;
    while (_inProcess) {
        if (_player && _target &&
            GetEngine().Module<engine::NavWorld>().CalculatePath(_player->Position(), _target->Position(),
                                                                 corners) != engine::NavPathStatus::Invalid) {
            // Without a valid path this is skipped: the last line stays and the time stands still.
            time = Draw(PointerLine::Distinct(corners), time);
        }
        co_await engine::NextFrame{};
    }
}

float GroundArrowTutorPointer::Draw(const std::vector<engine::Vector3>& corners, float time) {
    float deltaTime = GetEngine().GetTime().DeltaTime();
    if (time < _targetTime) {
        // The drawn share equals the elapsed share: 2 seconds of 5 on a path of length 10 show the
        // first 4. A `_targetTime` of 0 never gets here, so there is no division by zero.
        Show(PointerLine::Grown(corners, PointerLine::Length(corners) * time / _targetTime));
        time += deltaTime;
    } else {
        Show(corners);
        // The scroll carries on from the growth time, so the material's value does not jump when
        // the line is complete.
        time += PointerLine::ScrollStep(deltaTime, corners, Steering());
    }
    if (_renderer) {
        _renderer->GetMaterial().SetFloat(engine::LineRenderer::MOVE_TIME, time);
    }
    return time;
}

void GroundArrowTutorPointer::Show(const std::vector<engine::Vector3>& points) {
    if (!_renderer) {
        return;
    }
    _renderer->SetPositionCount(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        _renderer->SetPosition(static_cast<int>(i), points[i] + engine::Vector3{0, _offsetY, 0});
    }
}

PointerSteering GroundArrowTutorPointer::Steering() const {
    PlayerMover& mover = _player->Mover();
    PointerSteering steering;
    steering.active = mover.IsActive().Value();
    steering.position = mover.GetTransform().Position();
    steering.direction = mover.Direction3();
    steering.magnitude = mover.Magnitude();
    // Without a target transform the mover heads one step along its steering.
    steering.heading = mover.Target() ? mover.Target()->Position() : steering.position + steering.direction;
    return steering;
}

void GroundArrowTutorPointer::SetRendererActive(bool active) {
    if (_renderer) {
        _renderer->GetGameObject().SetActive(active);
    }
}
