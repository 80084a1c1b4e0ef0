#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Camera/FollowCamera.h"
#include "game/foundation/CoroutineWrapper/Timer.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Sequence;
}

// The scripted rig of a level: flies the main camera to each asked target in turn, zooms in and out
// there, and flies back to the player. A listener that subscribes to an event before it calls
// `AddTarget` hears that target's arrival: the subscribers of the first arrival are taken when the
// flight is planned, inside `AddTarget`; those of later arrivals when the rig gets there.
class DirectCamera : public engine::Component {
  public:
    engine::Event<> AchieveTargetEvent;
    engine::Event<> FovIncreasedEvent;
    engine::Event<> FinishEvent;

    void Constructor(engine::Camera& camera, FollowCamera& fCamera);
    void Awake() override;

    // `onZoomedIn` runs when the zoom-in at `target` ends: at the first target, a later one, one
    // already queued, or home (the zoom in place). A null target, or one the rig drops because it
    // was asked for on the way home, runs it at once, or at the end of that way home.
    void AddTarget(engine::Transform* target, bool withReturn, std::function<void()> onZoomedIn = {});
    void FinishCameraMovement();
    void Clear();
    void InvokeAchieveEvent() { AchieveTargetEvent.Raise(); }
    // Text that does not parse and values of 0 or less keep the old speed.
    void ChangeSpeed(const std::string& value);

    float FullTime() const { return _beforeMovingDuration + _lookingDuration + _afterMovingDuration; }
    bool ReadyForSend() const { return _targets.size() < 2; }
    bool InProcess() const { return _inProcess; }
    float Speed() const { return _speed; }
    float BeforeMovingDuration() const { return _beforeMovingDuration; }
    float LookingDuration() const { return _lookingDuration; }
    engine::Camera* Camera() const { return _camera; }
    float StartTargetFOV() const { return _startTargetFOV; }
    float FinishTargetFOV() const { return _finishTargetFOV; }
    engine::TweenHandle PlayerSeq() const { return _playerSeq; }
    engine::Vector3 Offset() const { return _offset; }
    void SetOffset(engine::Vector3 offset) { _offset = offset; }

    template <class B> static void Describe(B& t) {
        t.Field("_target", &DirectCamera::_target)
            .Field("_speed", &DirectCamera::_speed)
            .Field("_beforeMovingDuration", &DirectCamera::_beforeMovingDuration)
            .Field("_lookingDuration", &DirectCamera::_lookingDuration)
            .Field("_afterMovingDuration", &DirectCamera::_afterMovingDuration)
            .Field("_finishTargetFOV", &DirectCamera::_finishTargetFOV)
            .Inject(&DirectCamera::Constructor);
    }

  private:
    bool IsQueued(const engine::Transform* target) const;
    void MoveHomeToBack();
    void MoveToTarget(engine::Transform* target);
    void PrepareForGoToNext();
    void GoToNextTarget();
    void GoHome();
    // Seconds to fly the rig to `target` from where it is now.
    float TravelTime(const engine::Transform& target) const;
    engine::Vector3 RigPosition(const engine::Transform& target) const { return target.Position() + _offset; }
    void AppendLook(engine::Sequence& sequence, engine::Transform* target);
    void AwaitZoom(engine::Transform* target, std::function<void()> onZoomedIn);
    void ZoomedIn(const engine::Transform* target);
    // The callbacks of targets no flight will show any more.
    void DropZoomWaiters();
    engine::Sequence& NewSequence();
    void RaiseLater(const engine::Event<>& event, float seconds);
    engine::Routine KillPlayerSeqFor(float seconds);

    engine::Transform* _target = nullptr;
    float _speed = 1;
    float _beforeMovingDuration = 0;
    float _lookingDuration = 0;
    float _afterMovingDuration = 0;
    float _finishTargetFOV = 10;
    bool _inProcess = false;
    engine::Vector3 _offset;
    std::deque<engine::Transform*> _targets;
    engine::TweenHandle _playerSeq;
    bool _isPlayerProcessing = false;
    engine::Camera* _camera = nullptr;
    FollowCamera* _followCamera = nullptr;
    float _startTargetFOV = 60;
    std::vector<std::unique_ptr<CoroutineWrapper::Timer>> _eventTimers;
    std::vector<std::pair<engine::Transform*, std::function<void()>>> _zoomWaiters;
};
