/*
 * Holds the agent, target and animator a walker works with, and offers the basic moves for derived
 * classes to extend. Nothing here checks for arrival: a derived class or a caller has to raise
 * GoalAchievingEvent.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/media/Animator.h"
#include "engine/nav/NavMeshAgent.h"

// A walker on the navigation mesh that tells when it has arrived.
class BaseMover : public engine::Component {
  public:
    engine::Event<> GoalAchievingEvent;

    engine::NavMeshAgent* Agent() const { return _agent; }
    engine::Transform* Target() const { return _target; }
    void SetTarget(engine::Transform* target) { _target = target; }
    // The animator helpers below go through this getter, so an override redirects them too.
    virtual engine::Animator* Animator() const { return _animator; }
    virtual void SetAnimator(engine::Animator* animator) { _animator = animator; }

    virtual void MoveToTarget(engine::Transform* target);
    virtual void MoveToTarget();
    virtual void StopMove();
    virtual void InvokeGoalAchievingEvent();

    template <class B> static void Describe(B& t) {
        t.Field("_agent", &BaseMover::_agent)
            .Field("_target", &BaseMover::_target)
            .Field("_animator", &BaseMover::_animator);
    }

  protected:
    void SetAnimatorBool(const char* name, bool value) const;
    void SetAnimatorFloat(const char* name, float value) const;

    // Each of these three may be null; the moves and helpers check before use.
    engine::NavMeshAgent* _agent = nullptr;
    engine::Transform* _target = nullptr;
    engine::Animator* _animator = nullptr;
};
