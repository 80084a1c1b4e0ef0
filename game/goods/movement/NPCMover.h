#pragma once

#include "engine/routine/Routine.h"
#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/goods/movement/BaseMover.h"

// The walker of customers, staff, the thief, workplace characters and cars: it judges its arrival
// on the ground plane at a fixed period, then stops, turns to the target's rotation and reports.
// Standing at its target it keeps its place: pushed off it by others, it walks back and reports its
// arrival again, so that nobody stays stuck beside the place it waits for.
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
    // Beyond this a walker standing at its target counts as pushed off it.
    static constexpr float PUSHED_OFF_DISTANCE = 0.5f;

    engine::Routine CheckArrival();
    engine::Routine KeepPlace();
    void KeepPlaceAfterArrival();
    engine::Vector3 GroundPoint() const;
    bool IsWithinStopDistance(engine::Vector3 from) const;

    float _durationBetweenPathfinding = 0.1f;
    float _stopDistance = 0.1f;
    float _startSpedCoef = 1.0f;
    float _rotationDuration = 0.3f;
    CoroutineWrapper::CoroutineObject _arrivalCheck{this, [this] { return CheckArrival(); }};
    CoroutineWrapper::CoroutineObject _placeKeeping{this, [this] { return KeepPlace(); }};
    engine::WaitSeconds _pathfindingWait{0};
    engine::Vector3 _targetPoint;
    // Counts the walks asked for, so that an arrival can tell whether its handlers sent the walker on.
    int _walks = 0;
    float _normalSpeed = 0;
};
