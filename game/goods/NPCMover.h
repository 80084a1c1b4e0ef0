#pragma once

#include "engine/routine/Routine.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/goods/BaseMover.h"

// The walker of customers, staff, the thief, workplace characters and cars: it judges its arrival
// on the ground plane at a fixed period, then stops, turns to the target's rotation and reports.
class NPCMover : public BaseMover {
  public:
    engine::Animator* Animator() const override { return _animator; }
    void SetAnimator(engine::Animator* animator) override { _animator = animator; }

    using BaseMover::MoveToTarget;
    void MoveToTarget() override;
    void StopMove() override;

    void Awake() override;

    float NormalSpeed() const { return _normalSpeed; }

    template <class B> static void Describe(B& t) {
        t.template Base<BaseMover>();
        t.Field("_durationBetweenPathfinding", &NPCMover::_durationBetweenPathfinding)
            .Field("_stopDistance", &NPCMover::_stopDistance)
            .Field("_startSpedCoef", &NPCMover::_startSpedCoef)
            .Field("_rotationDuration", &NPCMover::_rotationDuration);
    }

  private:
    engine::Routine CheckArrival();
    engine::Vector3 GroundPoint() const;
    bool IsWithinStopDistance(engine::Vector3 from) const;

    float _durationBetweenPathfinding = 0.1f;
    float _stopDistance = 0.1f;
    float _startSpedCoef = 1.0f;
    float _rotationDuration = 0.3f;
    CoroutineWrapper::CoroutineObject _arrivalCheck{this, [this] { return CheckArrival(); }};
    engine::WaitSeconds _pathfindingWait{0};
    engine::Vector3 _targetPoint;
    float _normalSpeed = 0;
};
