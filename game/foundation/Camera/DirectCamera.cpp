/*
 * Flies the camera rig through a queue of targets with tween sequences and brings it back to
 * `_target`, its home. AddTarget plans the first leg; a leg moves the rig, zooms in and out, and
 * ends in PrepareForGoToNext, which pops a target and leads to the next leg, the way home or a
 * stop. While `_inProcess` is set, new targets join the queue instead of starting a second flight.
 * Zoom callbacks wait in `_zoomWaiters` for their target's zoom-in. Awake must run first, since it
 * takes the rig offset and the resting field of view that the legs use.
 */
#include "game/foundation/Camera/DirectCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/foundation/Utilities/TextNumber.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr float CLEAR_SECONDS = 5;

} // namespace

void DirectCamera::Constructor(engine::Camera& camera, FollowCamera& fCamera) {
    _camera = &camera;
    _followCamera = &fCamera;
}

void DirectCamera::Awake() {
    const std::string place = "DirectCamera on '" + GetGameObject().Name() + "'";
    if (!_target) {
        throw std::runtime_error("field '_target' of " + place + " is empty");
    }
    if (!_camera) {
        throw std::runtime_error(place + " was not composed: no scene camera");
    }
    // TravelTime divides by the speed, so 0 would plan a flight without end. The negated test also
    // refuses NaN, which `_speed <= 0` would let through.
    if (!(_speed > 0)) {
        throw std::runtime_error("field '_speed' of " + place + " must be above 0, is " +
                                 std::to_string(_speed));
    }
    _startTargetFOV = _camera->FieldOfView();
    // Taken once from where the rig was placed and then added to a target's position to get the
    // rig's place there. With home at (0, 0, 0) and the rig at (0, 10, -8), a target at (5, 0, 3)
    // puts the rig at (5, 10, -5).
    _offset = GetGameObject().GetTransform().Position() - _target->Position();
}

void DirectCamera::AddTarget(engine::Transform* target, bool withReturn, std::function<void()> onZoomedIn) {
    if (!target) {
        if (onZoomedIn) {
            onZoomedIn();
        }
        return;
    }
    // Registered before the checks below, so a caller whose target is home or already queued is
    // still told of the zoom.
    AwaitZoom(target, std::move(onZoomedIn));
    if (target == _target) {
        engine::Sequence& zoom = NewSequence();
        zoom.AppendInterval(_beforeMovingDuration);
        AppendLook(zoom, target);
        zoom.AppendCallback([this] { FinishCameraMovement(); });
        return;
    }
    if (IsQueued(target)) {
        return;
    }
    // With A asked for with return and then B during the flight, the queue grows from [A, home] to
    // [A, home, B]. After A is popped, home moves behind B, so the rig shows B before it flies
    // back.
    _targets.push_back(target);
    if (_inProcess) {
        return;
    }
    MoveHomeToBack();
    MoveToTarget(target);
    if (!IsQueued(_target) && withReturn) {
        _targets.push_back(_target);
    }
}

bool DirectCamera::IsQueued(const engine::Transform* target) const {
    return std::find(_targets.begin(), _targets.end(), target) != _targets.end();
}

// Home goes last so that waiting targets are shown before the return; [home, B] becomes [B, home].
void DirectCamera::MoveHomeToBack() {
    if (!_targets.empty() && _targets.front() == _target) {
        _targets.pop_front();
        _targets.push_back(_target);
    }
}

engine::Sequence& DirectCamera::NewSequence() {
    return GetEngine().Tweens().CreateSequence(GetGameObject());
}

// The time is fixed when the leg is planned: 6 units at speed 3 give 2 seconds, even if the speed
// changes during the flight.
float DirectCamera::TravelTime(const engine::Transform& target) const {
    engine::Vector3 d = RigPosition(target) - GetGameObject().GetTransform().Position();
    return d.Magnitude() / _speed;
}

void DirectCamera::MoveToTarget(engine::Transform* target) {
    _inProcess = true;
    const float b = _beforeMovingDuration;
    const float t = TravelTime(*target);
    // These timers run beside the sequence and must match its steps. With a wait of 1 s, a flight
    // of 2 s and a look of 1 s, arrival is raised at 3 s and the zoom-in event at 3.5 s, when the
    // first half of the look ends.
    if (AchieveTargetEvent.HasHandlers()) {
        RaiseLater(AchieveTargetEvent, b + t);
    }
    if (FovIncreasedEvent.HasHandlers()) {
        RaiseLater(FovIncreasedEvent, b + t + _lookingDuration / 2);
    }
    engine::Sequence& leg = NewSequence();
    leg.AppendInterval(b);
    leg.Append(engine::DOMove(GetGameObject().GetTransform(), RigPosition(*target), t));
    AppendLook(leg, target);
    leg.AppendCallback([this] { PrepareForGoToNext(); });
}

// Zoom in over L/2, hold L/2, zoom out over L/2: the look ends 1.5 L after the arrival, the moment
// callers time their effects by.
void DirectCamera::AppendLook(engine::Sequence& sequence, engine::Transform* target) {
    const float half = _lookingDuration / 2;
    sequence.Append(_camera->DOFieldOfView(_finishTargetFOV, half));
    sequence.AppendCallback([this, target] { ZoomedIn(target); });
    sequence.AppendInterval(half);
    sequence.Append(_camera->DOFieldOfView(_startTargetFOV, half));
}

void DirectCamera::AwaitZoom(engine::Transform* target, std::function<void()> onZoomedIn) {
    if (onZoomedIn) {
        _zoomWaiters.emplace_back(target, std::move(onZoomedIn));
    }
}

// Callbacks added while they run wait for a later zoom.
void DirectCamera::ZoomedIn(const engine::Transform* target) {
    std::vector<std::function<void()>> due;
    // Due callbacks leave the list before the first one runs, so a callback that calls AddTarget
    // cannot change the list while it is walked.
    std::erase_if(_zoomWaiters, [&](auto& waiter) {
        if (waiter.first != target) {
            return false;
        }
        due.push_back(std::move(waiter.second));
        return true;
    });
    for (const auto& callback : due) {
        callback();
    }
}

void DirectCamera::DropZoomWaiters() {
    // Moved out first for the same reason: a callback may register a new wait while this loop
    // runs.
    auto dropped = std::move(_zoomWaiters);
    _zoomWaiters.clear();
    for (const auto& waiter : dropped) {
        waiter.second();
    }
}

// The subscribers are those present now, as when the leg was planned.
void DirectCamera::RaiseLater(const engine::Event<>& event, float seconds) {
    // Ended timers are swept here and not by their own action. A timer whose action is running
    // still counts as processing, so a handler that plans another leg does not destroy it.
    std::erase_if(_eventTimers, [](const auto& timer) { return !timer->IsProcessing(); });
    auto timer = std::make_unique<CoroutineWrapper::Timer>(
        this, [snapshot = event.TakeSnapshot()] { engine::Event<>::RaiseSnapshot(snapshot); }, seconds);
    timer->Start();
    _eventTimers.push_back(std::move(timer));
}

void DirectCamera::PrepareForGoToNext() {
    if (!_targets.empty()) {
        // A target keeps its place in the queue during its leg, so asking for it again meanwhile
        // does not queue it twice.
        _targets.pop_front();
    }
    GoToNextTarget();
}

void DirectCamera::GoToNextTarget() {
    if (_targets.size() == 1 && _targets.front() == _target) {
        GoHome();
        return;
    }
    if (_targets.empty()) {
        // Only a flight that asked for no return gets here: it stays where it is.
        FinishCameraMovement();
        return;
    }
    MoveHomeToBack();
    engine::Transform& next = *_targets.front();
    engine::Transform& rig = GetGameObject().GetTransform();
    // A move still running on the rig would compete with the new one for its position.
    GetEngine().Tweens().KillByTarget(&rig);
    engine::Sequence& leg = NewSequence();
    leg.AppendInterval(_beforeMovingDuration);
    leg.Append(engine::DOMove(rig, RigPosition(next), TravelTime(next)));
    leg.AppendCallback([this] { AchieveTargetEvent.Raise(); });
    AppendLook(leg, &next);
    leg.AppendCallback([this] { PrepareForGoToNext(); });
}

void DirectCamera::GoHome() {
    // Emptied before the flight, so whatever the queue holds at its end was asked for on the way
    // home.
    _targets.clear();
    _isPlayerProcessing = true;
    engine::Sequence& home = NewSequence();
    home.Append(engine::DOMove(GetGameObject().GetTransform(), RigPosition(*_target), TravelTime(*_target)));
    home.AppendInterval(_afterMovingDuration);
    home.AppendCallback([this] { FinishCameraMovement(); });
    _playerSeq = home.Handle();
}

// Once the rig is home, or has nowhere left to go, no flight shows the targets still waited for.
// Targets asked for on the way home are dropped with them: left queued, a later call for one of them
// would count it as on its way and never fly, and a caller waiting for that flight to end (with the
// player's controls taken) would wait for good.
void DirectCamera::FinishCameraMovement() {
    // A zoom in place can also end here while other targets are queued; their callbacks must stay
    // for their own zooms.
    if (_isPlayerProcessing || _targets.empty()) {
        DropZoomWaiters();
    }
    if (_isPlayerProcessing) {
        _targets.clear();
    }
    FinishEvent.Raise();
    GetEngine().Tweens().Kill(_playerSeq);
    _inProcess = false;
    _isPlayerProcessing = false;
}

void DirectCamera::Clear() {
    StartRoutine(KillPlayerSeqFor(CLEAR_SECONDS));
}

// Kills again each frame because `_playerSeq` is replaced when a new way home starts, and that one
// must be stopped too. The kill comes before the time check, so it happens at least once, even for
// 0 seconds. The flags are released only after the whole window.
engine::Routine DirectCamera::KillPlayerSeqFor(float seconds) {
    float elapsed = 0;
    while (true) {
        GetEngine().Tweens().Kill(_playerSeq);
        if (elapsed >= seconds) {
            break;
        }
        co_await engine::NextFrame{};
        elapsed += GetEngine().GetTime().DeltaTime();
    }
    _inProcess = false;
    _isPlayerProcessing = false;
}

void DirectCamera::ChangeSpeed(const std::string& value) {
    if (auto parsed = ParsePositiveNumber(value)) {
        _speed = *parsed;
    }
}
