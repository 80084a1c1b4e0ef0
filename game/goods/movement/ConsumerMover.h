#pragma once

#include "game/foundation/CoroutineWrapper/CoroutineObject.h"
#include "game/goods/movement/BaseMover.h"

// A walker that, while it stands within its agent's stopping distance of the target, reports so
// at every check period through an arrival event of its own (the base one stays silent).
class ConsumerMover : public BaseMover {
  public:
    engine::Event<> GoalAchievingEvent;

    using BaseMover::MoveToTarget;
    void MoveToTarget() override;
    void StopMove() override;

    template <class B> static void Describe(B& t) {
        t.template Base<BaseMover>();
        t.Field("_durationBetweenPathfinding", &ConsumerMover::_durationBetweenPathfinding);
    }

  private:
    engine::Routine CheckArrival();

    float _durationBetweenPathfinding = 0.1f;
    CoroutineWrapper::CoroutineObject _arrivalCheck{this, [this] { return CheckArrival(); }};
};
